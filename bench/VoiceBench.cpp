// Converting a 10-minute message in each voice format: from the modem's bytes (an RMD file) to a WAV
// file and from a WAV file to an RMD file, on one thread, files and all. `realtime` is how many
// times faster than the message plays.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "modem/voice/VoiceFiles.h"
#include "tests/support/TempDir.h"

using namespace modem::voice;

namespace {

constexpr double kMessageSeconds = 600;

// A voice-like test signal: two tones that wander, with pauses.
TSound Message() {
  TSound sound;
  sound.Samples.resize(static_cast<size_t>(kMessageSeconds * 8000));
  for (size_t i = 0; i < sound.Samples.size(); ++i) {
    const double t = i / 8000.0;
    const double level = std::fmod(t, 3) < 2.2 ? 6000 : 0;
    sound.Samples[i] =
        static_cast<int16_t>(level * (std::sin(2 * std::numbers::pi * (300 + 50 * std::sin(t)) * t) +
                                      0.5 * std::sin(2 * std::numbers::pi * 1250 * t)));
  }
  return sound;
}

void Report(benchmark::State& State) {
  State.counters["realtime"] = benchmark::Counter(kMessageSeconds * static_cast<double>(State.iterations()),
                                                  benchmark::Counter::kIsRate);
}

void BM_RmdToWav(benchmark::State& State) {
  const TVoiceFormatInfo& format = VoiceFormats()[static_cast<size_t>(State.range(0))];
  State.SetLabel(std::string(format.Name));
  const testsupport::TTempDir dir("velmora-voice-bench");
  const std::string in = dir.PathOf("in.rmd"), out = dir.PathOf("out.wav");
  WriteRmdFile(in, Encode(Message(), format));
  for (auto _ : State) ConvertSoundFile(in, out);
  Report(State);
}

void BM_WavToRmd(benchmark::State& State) {
  const TVoiceFormatInfo& format = VoiceFormats()[static_cast<size_t>(State.range(0))];
  State.SetLabel(std::string(format.Name));
  const testsupport::TTempDir dir("velmora-voice-bench");
  const std::string in = dir.PathOf("in.wav"), out = dir.PathOf("out.rmd");
  WriteWavFile(in, Message());
  for (auto _ : State) ConvertSoundFile(in, out, {&format, 0});
  Report(State);
}

BENCHMARK(BM_RmdToWav)->DenseRange(0, 9)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WavToRmd)->DenseRange(0, 9)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
