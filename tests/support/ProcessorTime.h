#pragma once
// The processor time the whole process has used so far (user and system, every thread), for tests and
// benchmarks that check what waiting costs. Take the difference of two readings.
namespace testsupport {

double ProcessorSeconds();

}  // namespace testsupport
