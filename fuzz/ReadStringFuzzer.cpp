// fuzz_read_string: TVoiceModem::ReadString fed from a real port on a pseudo-terminal with arbitrary
// bytes (DLE sequences, XON and XOFF, CR and LF, long lines), called until it fails when the line
// goes away after the last byte. The input is a set-up byte (bit 0: US Robotics instead of IS-101,
// bits 1-3: the activity while reading) and the bytes the modem sends. Every call is checked against
// a plain reading of the rules: a line ends at a line feed once it holds something (or at its length
// bound), CR, LF, XON and XOFF are never part of it, a DLE hands the next byte to the driver's
// HandleDLE and returns what came before; OnReadString sees each line, and the queued events are
// processed after every call.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fuzz/PtyModem.h"
#include "modem/drivers/IS101.h"
#include "modem/drivers/USRobotics.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/ControlBytes.h"

namespace {

using modem::CR;
using modem::DLE;
using modem::LF;
using modem::XOFF;
using modem::XON;

constexpr int32_t kStates[] = {modem::stDialing,   modem::stIdle,    modem::stInitializing, modem::stPlaying,
                               modem::stRecording, modem::stWaiting, modem::stIdle,         modem::stIdle};

[[noreturn]] void Fail(const std::string& What) {
  std::fprintf(stderr, "fuzz_read_string: %s\n", What.c_str());
  std::abort();
}

// A driver that keeps every code its voice modem hands it.
template <typename D>
class TCodeKeeper : public D {
 public:
  TCodeKeeper(classes::TComponent* AOwner, std::string& Codes) : D(AOwner), codes_(Codes) {}
  int32_t HandleDLE(char Code) override {
    codes_.push_back(Code);
    return D::HandleDLE(Code);
  }

 private:
  std::string& codes_;
};

// One ReadString as the rules give it: a line, the text before a DLE code, or a failure (the input
// ran out first).
struct TStep {
  bool Line = false;
  std::string S;
  std::optional<char> Code;
};

std::optional<TStep> NextStep(std::string_view Input, size_t& Position) {
  TStep step;
  while (Position < Input.size()) {
    const char c = Input[Position++];
    if (c == DLE) {
      if (Position == Input.size()) return std::nullopt;
      step.Code = Input[Position++];
      return step;
    }
    if (c == XON || c == XOFF) continue;
    if (c != CR && c != LF) step.S.push_back(c);
    if ((c == LF && !step.S.empty()) || step.S.size() >= modem::TVoiceModem::kMaxAnswerLength) {
      step.Line = true;
      return step;
    }
  }
  return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0 || Size - 1 > fuzzmodem::TPtyModem::kMaxInput) return 0;
  const std::string_view input(reinterpret_cast<const char*>(Data + 1), Size - 1);

  // Declared before the line: the driver and the handler refer to them until the modem goes.
  std::string codes;
  std::vector<std::string> reported;
  fuzzmodem::TPtyModem line;
  modem::TVoiceModem& modem = line.Modem();
  if (Data[0] & 1)
    modem.SetDriver(new TCodeKeeper<modem::TUSRobotics>(&modem, codes));
  else
    modem.SetDriver(new TCodeKeeper<modem::TIS101>(&modem, codes));
  modem.OnReadString = [&reported](classes::TObject*, const std::string& S) { reported.push_back(S); };
  modem.SetState(kStates[(Data[0] >> 1) & 7]);
  line.Send(std::span<const uint8_t>(Data + 1, Size - 1));

  size_t position = 0;
  std::string wantCodes;
  size_t wantLines = 0;
  for (;;) {
    const std::optional<TStep> want = NextStep(input, position);
    std::string s = "before";
    const int32_t result = modem.ReadString(s);
    const std::string call = "ReadString at byte " + std::to_string(line.Consumed());
    if (!want) {
      if (result != -1) Fail(call + " is " + std::to_string(result) + " after the input ran out");
      break;
    }
    if (result != 0) Fail(call + " failed before the input ran out");
    if (s != want->S) Fail(call + " gave \"" + s + "\", not \"" + want->S + "\"");
    if (line.Consumed() != position) Fail(call + " stopped after byte " + std::to_string(position));
    if (want->Code) wantCodes.push_back(*want->Code);
    if (want->Line) ++wantLines;
    if (codes != wantCodes) Fail(call + " handed the driver other DLE codes");
    if (reported.size() != wantLines || (want->Line && reported.back() != s))
      Fail(call + ": OnReadString did not see the line exactly once");
    const int32_t processed = modem.ProcessEvents();
    if (processed != 0 && processed != -1) Fail("ProcessEvents is " + std::to_string(processed));
  }
  if (line.Consumed() != input.size()) Fail("the port lost bytes of its input");
  modem.ProcessEvents();
  return 0;
}
