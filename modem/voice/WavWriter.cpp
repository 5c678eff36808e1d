/*
 * Writes samples at explicit file positions: the header at 0, the data from byte 44 on. The byte
 * count dataBytes_ ties the two together, since Write places new samples by it and WriteHeader
 * derives the sizes from it. Without headerEveryWrite_ a successful Write leaves the header as it
 * was, so Finish has to follow the last Write for the header to count the samples.
 */
#include "modem/voice/WavWriter.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "modem/voice/VoiceError.h"

namespace modem::voice {
namespace {

constexpr int64_t kHeaderBytes = 44;
// RIFF sizes are 32 bits: a longer recording keeps writing data, its header says the most it can.
constexpr int64_t kMostDataBytes = 0xFFFFFFFFLL - kHeaderBytes;

void Put32(uint8_t* At, uint32_t Value) {
  // Shifting puts the low byte first whatever the byte order of the machine.
  for (int i = 0; i < 4; ++i) At[i] = static_cast<uint8_t>(Value >> (8 * i));
}

void Put16(uint8_t* At, uint16_t Value) {
  At[0] = static_cast<uint8_t>(Value);
  At[1] = static_cast<uint8_t>(Value >> 8);
}

std::string WriteFailure(int Error) { return std::string("cannot write: ") + std::strerror(Error); }

}  // namespace

TWavWriter::TWavWriter(int Fd, int32_t SampleRate, const std::string& FileName, bool HeaderEveryWrite)
    : fd_(Fd), name_(FileName), rate_(SampleRate), headerEveryWrite_(HeaderEveryWrite) {
  WriteHeader();
}

void TWavWriter::WriteHeader() {
  const auto data = static_cast<uint32_t>(std::min(dataBytes_, kMostDataBytes));
  uint8_t header[kHeaderBytes];
  std::memcpy(header, "RIFF", 4);
  // The RIFF size leaves out its own tag and size field, 8 bytes: 10 samples give 20 data bytes
  // and 20 + 44 - 8 = 56 here.
  Put32(header + 4, data + kHeaderBytes - 8);
  std::memcpy(header + 8, "WAVEfmt ", 8);
  Put32(header + 16, 16);
  Put16(header + 20, 1);  // PCM
  Put16(header + 22, 1);  // mono
  Put32(header + 24, static_cast<uint32_t>(rate_));
  Put32(header + 28, static_cast<uint32_t>(rate_) * 2);
  Put16(header + 32, 2);
  Put16(header + 34, 16);
  std::memcpy(header + 36, "data", 4);
  Put32(header + 40, data);
  for (;;) {
    const ssize_t n = ::pwrite(fd_, header, sizeof header, 0);
    if (n == static_cast<ssize_t>(sizeof header)) return;
    if (n < 0 && errno == EINTR) continue;
    // A short write sets no errno, so it is told as a full disk.
    throw EVoiceFileError(name_, WriteFailure(n < 0 ? errno : ENOSPC));
  }
}

void TWavWriter::Write(std::span<const int16_t> Samples) {
  if (Samples.empty()) return;
  bytes_.resize(Samples.size() * 2);
  for (size_t i = 0; i < Samples.size(); ++i) Put16(bytes_.data() + 2 * i, static_cast<uint16_t>(Samples[i]));
  size_t done = 0;
  while (done < bytes_.size()) {
    // The count dataBytes_ stays put until the whole block is in, so after a partial write the
    // next try continues at done.
    const ssize_t n = ::pwrite(fd_, bytes_.data() + done, bytes_.size() - done,
                               kHeaderBytes + dataBytes_ + static_cast<int64_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Saved now, because the calls below may overwrite errno.
      const int error = n < 0 ? errno : ENOSPC;
      // Keep the whole samples that reached the file, and a header that counts them.
      dataBytes_ += static_cast<int64_t>(done & ~size_t{1});
      // Cuts off half a sample: with 7 bytes done, 6 are counted and the seventh goes.
      if (::ftruncate(fd_, kHeaderBytes + dataBytes_) == 0) {
        try {
          WriteHeader();
        } catch (const EVoiceFileError&) {
          // The reason of the first failure is the one to tell.
        }
      }
      throw EVoiceFileError(name_, WriteFailure(error));
    }
    done += static_cast<size_t>(n);
  }
  dataBytes_ += static_cast<int64_t>(done);
  if (headerEveryWrite_) WriteHeader();
}

void TWavWriter::Finish() { WriteHeader(); }

}  // namespace modem::voice
