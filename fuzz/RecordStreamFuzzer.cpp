// fuzz_record_stream: TIS101::RecordStream (the US Robotics driver's too) fed from a real port on a
// pseudo-terminal with arbitrary bytes as the modem's voice data, into a TMemoryStream. The input is a
// set-up byte (bit 0: US Robotics, bits 1-3: the bit rate, so chunks of 0 to 1024 bytes, bit 4:
// RecIgnoreSilence) and the data. The recording must be exactly the data de-framed by the rules:
// DLE DLE is one DLE, DLE SUB two, DLE ETX ends the data (0x4D00, with nothing after it read), any
// other DLE code is an event and no data; a stream cut off by the line going away (-1) keeps every
// byte before the cut, and a DLE left open at the cut adds nothing.
#include <algorithm>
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
#include "modem/support/ModemProfile.h"
#include "platform/rtl/Streams.h"

namespace {

using modem::DLE;
using modem::ETX;
using modem::SUB;

// Bit rates around the chunk sizes that matter: none, one byte, the largest chunk and beyond it.
constexpr int32_t kBitRates[] = {-8000, 0, 80, 800, 16000, 64000, 819200, 2000000};

[[noreturn]] void Fail(const std::string& What) {
  std::fprintf(stderr, "fuzz_record_stream: %s\n", What.c_str());
  std::abort();
}

struct TDeframed {
  std::vector<uint8_t> Data;
  std::optional<size_t> EndsAfter;  // the bytes up to and including DLE ETX
};

TDeframed Deframe(std::span<const uint8_t> Input) {
  TDeframed out;
  bool dle = false;
  for (size_t i = 0; i < Input.size(); ++i) {
    const uint8_t b = Input[i];
    if (!dle) {
      if (b == DLE)
        dle = true;
      else
        out.Data.push_back(b);
      continue;
    }
    dle = false;
    if (b == ETX) {
      out.EndsAfter = i + 1;
      break;
    }
    if (b == DLE) out.Data.push_back(DLE);
    if (b == SUB) out.Data.insert(out.Data.end(), {DLE, DLE});
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0 || Size - 1 > fuzzmodem::TPtyModem::kMaxInput) return 0;
  const std::span<const uint8_t> input(Data + 1, Size - 1);
  const int32_t bitRate = kBitRates[(Data[0] >> 1) & 7];

  fuzzmodem::TPtyModem line;
  modem::TVoiceModem& modem = line.Modem();
  modem::TIS101* driver = nullptr;
  if (Data[0] & 1)
    driver = new modem::TUSRobotics(&modem);  // the modem owns its driver
  else
    driver = new modem::TIS101(&modem);
  modem.SetDriver(driver);
  modem.Profile()->RecIgnoreSilence = (Data[0] & 0x10) != 0;
  line.Send(input);

  rtl::TMemoryStream stream;
  const int32_t result = driver->RecordStream(stream, bitRate);
  const TDeframed want = Deframe(input);
  const std::string after = "RecordStream (" + std::to_string(result) + ") after " +
                            std::to_string(line.Consumed()) + " of " + std::to_string(input.size()) +
                            " bytes";
  if (want.EndsAfter) {
    if (result != modem::mrStopped) Fail(after + " did not end at DLE ETX");
    if (line.Consumed() != *want.EndsAfter) Fail(after + " did not stop reading at DLE ETX");
  } else {
    if (result != modem::mrFailed) Fail(after + " did not fail when the line went away");
    if (line.Consumed() != input.size()) Fail(after + " did not read the whole input");
  }
  if (stream.Size() > static_cast<int64_t>(input.size())) Fail(after + " recorded more than it read");
  const std::vector<uint8_t>& got = stream.Bytes();
  if (static_cast<size_t>(stream.Size()) != want.Data.size() || got.size() < want.Data.size() ||
      !std::equal(want.Data.begin(), want.Data.end(), got.begin()))
    Fail(after + " recorded " + std::to_string(stream.Size()) + " bytes, not the " +
         std::to_string(want.Data.size()) + " the framing gives");
  if (modem.State() != modem::stIdle) Fail(after + " left the activity at " + std::to_string(modem.State()));
  return 0;
}
