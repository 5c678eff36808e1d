#pragma once
// A 16-bit mono PCM WAV written through libsndfile onto a descriptor that the caller keeps open and
// closes (WavFile.cpp).
#include <sndfile.h>

#include <cstdint>
#include <span>
#include <string>

namespace modem::voice {

class TWavWriter {
 public:
  // HeaderEveryWrite: the header is rewritten after every Write, so the file is a whole WAV at every
  // moment. Throws EVoiceFileError naming FileName.
  TWavWriter(int Fd, int32_t SampleRate, const std::string& FileName, bool HeaderEveryWrite);
  // Writes the header of what was written.
  ~TWavWriter();
  TWavWriter(const TWavWriter&) = delete;
  TWavWriter& operator=(const TWavWriter&) = delete;

  // Throws EVoiceFileError.
  void Write(std::span<const int16_t> Samples);

 private:
  std::string name_;
  SNDFILE* file_ = nullptr;
};

}  // namespace modem::voice
