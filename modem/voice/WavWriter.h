#pragma once
// A 16-bit mono PCM WAV written onto a descriptor that the caller keeps open and closes. The header is
// ours (44 bytes), so a failed write can be cut back to the last whole sample with the header saying
// exactly what the file holds.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace modem::voice {

class TWavWriter {
 public:
  // Writes the header of an empty WAV. HeaderEveryWrite: the header is rewritten after every Write, so
  // the file is a whole WAV at every moment. Throws EVoiceFileError naming FileName.
  TWavWriter(int Fd, int32_t SampleRate, const std::string& FileName, bool HeaderEveryWrite);
  TWavWriter(const TWavWriter&) = delete;
  TWavWriter& operator=(const TWavWriter&) = delete;

  // Throws EVoiceFileError with the system's reason; the file then holds the samples written before,
  // and its header says so.
  void Write(std::span<const int16_t> Samples);
  // Writes the header of what was written. Throws EVoiceFileError.
  void Finish();
  // The samples the file holds.
  int64_t Samples() const { return dataBytes_ / 2; }

 private:
  void WriteHeader();
  int fd_;
  std::string name_;
  int32_t rate_;
  bool headerEveryWrite_;
  int64_t dataBytes_ = 0;
  std::vector<uint8_t> bytes_;
};

}  // namespace modem::voice
