// answer-and-play: a small program on the installed voice-modem library. It opens a modem, waits for a
// call and answers it (or dials a number), plays a voice file on the line and hangs up.
//
//   answer-and-play --device PATH [--profile KEY | --driver NAME] [-v] answer [--rings N] [--timeout S] FILE
//   answer-and-play --device PATH [--profile KEY | --driver NAME] [-v] dial NUMBER FILE
//
// NAME is a driver: "US Robotics" (the default), "V.253", or "auto" (the modem is asked). FILE is a WAV
// file (converted to the modem's voice format), an RMD file or a file of the modem's own bytes.
// Exit status: 0 the file was played, 1 the modem or the file failed, 2 a usage error, 3 no call (no ring
// within the time-out, or the dial did not connect).
//
// Built with CMake through CMakeLists.txt beside it, or with pkg-config in one command:
//   c++ -std=c++20 answer-and-play.cpp $(pkg-config --cflags --libs voicemodem)
//       -Wl,-rpath,$(pkg-config --variable=libdir voicemodem) -o answer-and-play
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "modem/drivers/ModemClasses.h"
#include "modem/engine/Codes.h"
#include "modem/engine/Results.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/AnswerCodes.h"
#include "modem/support/ModemProfile.h"
#include "modem/voice/VoiceFiles.h"
#include "modem/voice/VoiceFormat.h"
#include "platform/registry/Hives.h"

namespace {

constexpr int kOk = 0;
constexpr int kModemFailed = 1;
constexpr int kUsage = 2;
constexpr int kNoCall = 3;

struct TOptions {
  std::string Device;
  std::string ProfileKey;  // a profile saved under HKEY_CURRENT_USER\KEY, e.g. by vmodem save
  std::string Driver = "US Robotics";
  bool Verbose = false;
  bool Dial = false;
  std::string Number;
  int Rings = 2;
  int TimeoutSeconds = 0;  // the longest wait for a ring; 0: for ever
  std::string File;
};

void Usage() {
  std::fputs(
      "usage: answer-and-play --device PATH [--profile KEY | --driver NAME] [-v] answer [--rings N] "
      "[--timeout SECONDS] FILE\n"
      "       answer-and-play --device PATH [--profile KEY | --driver NAME] [-v] dial NUMBER FILE\n",
      stderr);
}

std::optional<int> Count(const std::string& Text) {
  char* end = nullptr;
  const long value = std::strtol(Text.c_str(), &end, 10);
  if (Text.empty() || *end != '\0' || value < 0 || value > 100000) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<TOptions> ParseArguments(const std::vector<std::string>& Args) {
  TOptions options;
  size_t i = 0;
  const auto value = [&](std::string& Into) {
    if (i + 1 >= Args.size()) return false;
    Into = Args[++i];
    return true;
  };
  for (; i < Args.size() && Args[i].starts_with("-"); ++i) {
    if (Args[i] == "--device" && value(options.Device)) continue;
    if (Args[i] == "--profile" && value(options.ProfileKey)) continue;
    if (Args[i] == "--driver" && value(options.Driver)) continue;
    if (Args[i] == "-v") {
      options.Verbose = true;
      continue;
    }
    std::fprintf(stderr, "answer-and-play: unknown option or missing value: %s\n", Args[i].c_str());
    return std::nullopt;
  }
  if (i < Args.size() && Args[i] == "dial" && i + 3 == Args.size()) {
    options.Dial = true;
    options.Number = Args[i + 1];
    options.File = Args[i + 2];
  } else if (i < Args.size() && Args[i] == "answer") {
    for (++i; i + 1 < Args.size() && Args[i].starts_with("-"); ++i) {
      const std::string name = Args[i];
      std::string text;
      const std::optional<int> count = value(text) ? Count(text) : std::nullopt;
      if ((name != "--rings" && name != "--timeout") || !count || (name == "--rings" && *count == 0)) {
        std::fprintf(stderr, "answer-and-play: answer: %s needs a number (--rings at least 1)\n",
                     name.c_str());
        return std::nullopt;
      }
      (name == "--rings" ? options.Rings : options.TimeoutSeconds) = *count;
    }
    if (i + 1 != Args.size() || Args[i].starts_with("-")) {
      std::fputs("answer-and-play: answer needs a FILE\n", stderr);
      return std::nullopt;
    }
    options.File = Args[i];
  } else {
    std::fputs("answer-and-play: say 'answer FILE' or 'dial NUMBER FILE'\n", stderr);
    return std::nullopt;
  }
  if (options.Device.empty()) {
    std::fputs("answer-and-play: --device PATH is required\n", stderr);
    return std::nullopt;
  }
  return options;
}

// The result of a step that failed, with the library's reason when it recorded one.
int Failed(const modem::TVoiceModem& Modem, const std::string& Step, int32_t Result) {
  char result[16];
  std::snprintf(result, sizeof result, Result < 0 ? "%d" : "0x%X", static_cast<int>(Result));
  std::string why = result;
  if (Modem.LastError != modem::leNone) why += ": " + std::string(modem::LastErrorName(Modem.LastError));
  std::fprintf(stderr, "answer-and-play: %s failed (result %s)\n", Step.c_str(), why.c_str());
  return kModemFailed;
}

// The modem's bytes for File in the format the modem plays (settled into Format): a WAV converted, an
// RMD file of that format or a file of the modem's bytes as they are. Read before the call, so a bad
// file costs no call.
std::optional<std::vector<uint8_t>> VoiceData(modem::TVoiceModem& Modem, const std::string& File,
                                              modem::voice::TLineFormat& Format) {
  if (const int32_t settled = Modem.SelectVoiceFormat(Format); settled != modem::mrOk) {
    Failed(Modem, "SelectVoiceFormat", settled);
    return std::nullopt;
  }
  try {
    return modem::voice::ReadForPlaying(File, modem::voice::FormatInfo(Format.Format)).Bytes;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "answer-and-play: %s\n", e.what());
    return std::nullopt;
  }
}

// What the events of a call told: rings that came while a command waited, and how a dial ended.
struct TCallEvents {
  int Rings = 0;
  int32_t DialOutcome = 0;
};

int AwaitCall(modem::TVoiceModem& Modem, TCallEvents& Events, const TOptions& Options) {
  int rings = 0;
  while (rings < Options.Rings) {
    int32_t code = 0;
    if (Events.Rings == 0) {
      code = Modem.WaitAnswer("RING", static_cast<uint32_t>(Options.TimeoutSeconds) * 1000);
      if (code == modem::mrFailed) return Failed(Modem, "WaitAnswer", code);
      if (code == modem::mrStopped && Events.Rings == 0) {
        std::fprintf(stderr, "answer-and-play: no ring for %d s\n", Options.TimeoutSeconds);
        return kNoCall;
      }
    }
    const int seen = Events.Rings + (code == modem::acUser ? 1 : 0);
    Events.Rings = 0;
    for (int ring = 0; ring < seen && rings < Options.Rings; ++ring)
      std::printf("ring %d of %d\n", ++rings, Options.Rings);
  }
  const int32_t answered = Modem.AnswerPhone();
  return answered == modem::acOk ? kOk : Failed(Modem, "AnswerPhone", answered);
}

int DialNumber(modem::TVoiceModem& Modem, const TCallEvents& Events, const std::string& Number) {
  const int32_t dialled = Modem.Dial(Number);
  if (dialled == modem::mrOk && Events.DialOutcome == 0) return kOk;
  if (Events.DialOutcome != 0) {
    std::fprintf(stderr, "answer-and-play: dial %s: %s\n", Number.c_str(),
                 std::string(modem::EventName(Events.DialOutcome)).c_str());
    Modem.HangUp();
    return kNoCall;
  }
  return Failed(Modem, "Dial", dialled);
}

int Run(const TOptions& Options) {
  modem::RegisterModemClasses();  // the built-in drivers, found by the profile's ModemName
  auto owned = classes::MakeOwned<modem::TVoiceModem>(nullptr);
  modem::TVoiceModem& modem = *owned;
  modem::TModemProfile& profile = *modem.Profile();
  if (!Options.ProfileKey.empty()) {
    try {
      profile.LoadFromRegistry(registry::HKEY_CURRENT_USER, Options.ProfileKey);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "answer-and-play: profile %s: %s\n", Options.ProfileKey.c_str(), e.what());
      return kModemFailed;
    }
    // A key that is not there loads nothing, and leaves no driver to find.
    if (profile.ModemName.empty()) {
      std::fprintf(stderr, "answer-and-play: no profile with a ModemName under HKEY_CURRENT_USER\\%s\n",
                   Options.ProfileKey.c_str());
      return kModemFailed;
    }
  } else {
    profile.ModemName = Options.Driver;
    profile.CommandEcho = true;  // modems echo commands after a reset
    profile.PlayDevice = 2;      // the telephone line
  }
  modem.Port()->DeviceName = Options.Device;

  modem.OnDebugMsg = [&Options](classes::TObject*, int32_t Level, const std::string& Text) {
    if (Level == 4 || Options.Verbose) std::fprintf(stderr, "answer-and-play: %s\n", Text.c_str());
  };
  TCallEvents events;
  modem.OnEvent = [&events](classes::TObject*, int32_t Event, modem::TEventData& Data, int32_t&) {
    if (Event == modem::evRing) ++events.Rings;
    if (Event == modem::evBusy || Event == modem::evNoAnswer || Event == modem::evNoDialTone ||
        Event == modem::evTimeLimit)
      events.DialOutcome = Event;
    if (Event == modem::evDTMF) std::printf("the caller pressed %c\n", Data[0]);
  };

  if (const int32_t opened = modem.Open(); opened != modem::mrOk) return Failed(modem, "Open", opened);
  if (const int32_t init = modem.Init(); init != modem::mrOk) return Failed(modem, "Init", init);
  if (const int32_t voice = modem.VoiceModeOn(); voice != modem::mrOk)
    return Failed(modem, "VoiceModeOn", voice);

  modem::voice::TLineFormat format;
  std::optional<std::vector<uint8_t>> voice = VoiceData(modem, Options.File, format);
  if (!voice) return kModemFailed;

  const int call =
      Options.Dial ? DialNumber(modem, events, Options.Number) : AwaitCall(modem, events, Options);
  if (call != kOk) return call;
  std::puts(Options.Dial ? "connected" : "answered");
  rtl::TMemoryStream stream(std::move(*voice));
  const int32_t played = modem.PlayVoiceStream(stream, format);
  if (played == modem::mrOk) std::printf("played %s\n", Options.File.c_str());
  const int32_t hungUp = modem.HangUp();
  if (played != modem::mrOk) return Failed(modem, "PlayVoiceStream", played);
  return hungUp == modem::mrOk ? kOk : Failed(modem, "HangUp", hungUp);
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<TOptions> options = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
  if (!options) {
    Usage();
    return kUsage;
  }
  return Run(*options);
}
