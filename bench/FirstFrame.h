#pragma once
// Ends a start-up measurement: once Window has painted its first frame, writes "painted" to stdout and
// calls Stop. The benchmark runner times a program from its start to that line. Main thread only.
#include <functional>

class QWidget;

namespace bench {

void ReportFirstFrame(QWidget& Window, std::function<void()> Stop);

}  // namespace bench
