#pragma once
// Tones to encode, the pitch of what comes back, and running the independent converter.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace modem::voice::testkit {

std::vector<int16_t> Tone(double Hz, double Seconds, int32_t SampleRate, double Amplitude = 8000);

// The frequency with the most energy between 50 Hz and half the rate (Hann window), to 0.25 Hz.
double DominantFrequency(const std::vector<int16_t>& Samples, int32_t SampleRate);

// Runs a program (looked up on PATH, no shell) and returns its exit status; stdout and stderr go to
// OutputFile when one is named.
int RunProgram(const std::vector<std::string>& Argv, const std::string& OutputFile = "");

// A binary PVF file of the independent converter (mono, 32-bit samples, its default) as 16-bit samples.
struct TPvf {
  int32_t SampleRate = 0;
  std::vector<int16_t> Samples;
};
TPvf ReadPvf(const std::string& FileName);

// The text of the voice-file error that Action raises, or "no error".
std::string ErrorOf(const std::function<void()>& Action);

}  // namespace modem::voice::testkit
