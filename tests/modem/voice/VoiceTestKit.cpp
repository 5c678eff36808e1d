/*
 * Supplies the voice tests with sine tones to encode, a pitch measurement for what comes back, and
 * a way to run another converter and read its PVF output. Tone and DominantFrequency are a pair: a
 * tone that survives encoding and decoding must be found again near its frequency. A program that
 * cannot be started or a file that is not the expected PVF raises an exception, so a test stops
 * there.
 */
#include "tests/modem/voice/VoiceTestKit.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <stdexcept>

#include "modem/voice/VoiceError.h"

#include "tests/support/Files.h"

extern char** environ;

namespace modem::voice::testkit {
namespace {

// Energy at Hz of the windowed samples (Goertzel).
double EnergyAt(const std::vector<double>& X, double Hz, int32_t SampleRate) {
  const double w = 2 * std::numbers::pi * Hz / SampleRate;
  const double c = 2 * std::cos(w);
  double s1 = 0, s2 = 0;
  for (double v : X) {
    const double s0 = v + c * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  // The last two states suffice for the energy, so the sweep needs no complex numbers.
  return s1 * s1 + s2 * s2 - c * s1 * s2;
}

}  // namespace

std::vector<int16_t> Tone(double Hz, double Seconds, int32_t SampleRate, double Amplitude) {
  std::vector<int16_t> samples(static_cast<size_t>(std::lround(Seconds * SampleRate)));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] =
        static_cast<int16_t>(std::lround(Amplitude * std::sin(2 * std::numbers::pi * Hz * i / SampleRate)));
  return samples;
}

double DominantFrequency(const std::vector<int16_t>& Samples, int32_t SampleRate) {
  std::vector<double> x(Samples.size());
  for (size_t i = 0; i < x.size(); ++i)
    x[i] = Samples[i] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (x.size() - 1)));
  double best = 0, bestEnergy = -1;
  // A coarse sweep in 5 Hz steps, 790 of them at 8000 Hz, finds the peak, and a second one of 41
  // steps refines it. Equal energies keep the earlier frequency, so silence returns 50.
  for (double f = 50; f < SampleRate / 2.0; f += 5) {
    const double e = EnergyAt(x, f, SampleRate);
    if (e > bestEnergy) bestEnergy = e, best = f;
  }
  const double coarse = best;
  for (double f = coarse - 5; f <= coarse + 5; f += 0.25) {
    const double e = EnergyAt(x, f, SampleRate);
    if (e > bestEnergy) bestEnergy = e, best = f;
  }
  return best;
}

int RunProgram(const std::vector<std::string>& Argv, const std::string& OutputFile) {
  std::vector<char*> argv;
  for (const std::string& a : Argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!OutputFile.empty()) {
    // Descriptor 1 must be opened before 2 is copied from it; both then share one file position
    // and do not overwrite each other.
    posix_spawn_file_actions_addopen(&actions, 1, OutputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + Argv[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
  }
  // A program killed by a signal gives 128 plus the signal's number, as in a shell: 137 for signal
  // 9.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TPvf ReadPvf(const std::string& FileName) {
  const std::string bytes = testsupport::FileText(FileName);
  const size_t first = bytes.find('\n');
  const size_t second = bytes.find('\n', first + 1);
  if (bytes.rfind("PVF1\n", 0) != 0 || second == std::string::npos)
    throw std::runtime_error(FileName + ": not PVF1");
  std::istringstream header(bytes.substr(first + 1, second - first - 1));
  int channels = 0, bits = 0;
  TPvf pvf;
  header >> channels >> pvf.SampleRate >> bits;
  if (channels != 1 || bits != 32) throw std::runtime_error(FileName + ": not mono with 32-bit samples");
  for (size_t at = second + 1; at + 4 <= bytes.size(); at += 4) {
    // The bytes come high first and the first one carries the sign: FF FF FF 00 is -256, which
    // becomes sample -1.
    int64_t v = static_cast<int8_t>(bytes[at]);
    for (size_t k = 1; k < 4; ++k) v = v * 256 + static_cast<uint8_t>(bytes[at + k]);
    // A 16-bit sample times 256; the converter's own decoders may go past full scale.
    pvf.Samples.push_back(static_cast<int16_t>(std::clamp<int64_t>(v / 256, -32768, 32767)));
  }
  return pvf;
}

// An exception of another type passes through and fails the test.
std::string ErrorOf(const std::function<void()>& Action) {
  try {
    Action();
  } catch (const EVoiceFileError& e) {
    return e.what();
  }
  return "no error";
}

}  // namespace modem::voice::testkit
