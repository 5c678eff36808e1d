#pragma once
/// \file
/// Byte streams: read up to n bytes returning the count, write, position, size, seek.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rtl {

/// Where Seek counts from.
enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

/// A stream of bytes with a position.
class TStream {
 public:
  virtual ~TStream() = default;
  TStream() = default;
  TStream(const TStream&) = delete;
  TStream& operator=(const TStream&) = delete;

  /// Reads up to Count bytes and returns how many were read (0 at the end).
  virtual int32_t Read(void* Buffer, int32_t Count) = 0;
  /// Writes up to Count bytes and returns how many were written.
  virtual int32_t Write(const void* Buffer, int32_t Count) = 0;
  /// Moves the position to Offset from Origin; the new position.
  virtual int64_t Seek(int64_t Offset, TSeekOrigin Origin) = 0;

  ///@{
  /// The position, from the beginning.
  int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
  void SetPosition(int64_t Pos) { Seek(Pos, TSeekOrigin::soBeginning); }
  ///@}
  /// The number of bytes in the stream.
  virtual int64_t Size();

  ///@{
  /// Exactly Count bytes or EReadError / EWriteError.
  void ReadBuffer(void* Buffer, int32_t Count);
  void WriteBuffer(const void* Buffer, int32_t Count);
  ///@}
};

/// A stream of bytes in memory.
class TMemoryStream : public TStream {
 public:
  /// An empty stream.
  TMemoryStream() = default;
  /// A stream of these bytes, at position 0.
  explicit TMemoryStream(std::vector<uint8_t> Bytes) : data_(std::move(Bytes)) {}

  /// Reads up to Count bytes. One byte costs no copy call and no more: the voice streams are read a
  /// byte at a time.
  int32_t Read(void* Buffer, int32_t Count) override {
    if (Count != 1 || position_ >= data_.size()) return ReadMore(Buffer, Count);
    *static_cast<uint8_t*>(Buffer) = data_[position_++];
    return 1;
  }
  int32_t Write(const void* Buffer, int32_t Count) override;
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  int64_t Size() override { return static_cast<int64_t>(data_.size()); }

  /// Every byte of the stream.
  const std::vector<uint8_t>& Bytes() const { return data_; }
  /// Empties the stream.
  void Clear();

 private:
  int32_t ReadMore(void* Buffer, int32_t Count);

  // In the class, not behind a d-pointer: the inline one-byte Read needs them, and the play loop reads
  // every byte through it. Changing them needs a new SONAME.
  std::vector<uint8_t> data_;
  size_t position_ = 0;
};

/// Open modes and share modes, combined with '|'.
enum : uint16_t {
  fmOpenRead = 0x0000,
  fmOpenWrite = 0x0001,
  fmOpenReadWrite = 0x0002,
  fmShareExclusive = 0x0010,
  fmShareDenyWrite = 0x0020,
  fmShareDenyNone = 0x0040,
  fmOpenOrCreate = 0x0100,  ///< with a write mode: create the file when it is missing, keep it otherwise
  fmCreate = 0xFF00,        ///< create or empty, then read and write; denies writing to others
};

/// A file on disk. A share mode that denies writing takes an advisory lock (flock) on the open file,
/// so a second writer that asks for the same fails to open it while readers stay free. A file opened
/// for writing is never opened through a symbolic link ("... It is a symbolic link, which is not
/// followed"); a created file gets mode 0600; fmCreate empties the file through its descriptor once
/// the lock is held.
class TFileStream : public TStream {
 public:
  /// Opens or creates FileName with Mode, an open mode combined with a share mode (fm...);
  /// EFOpenError or EFCreateError when it cannot.
  TFileStream(const std::string& FileName, uint16_t Mode);
  /// Closes the file.
  ~TFileStream() override;

  int32_t Read(void* Buffer, int32_t Count) override;
  int32_t Write(const void* Buffer, int32_t Count) override;
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;

  /// Cuts or extends the file through its descriptor; false with errno when the system refuses.
  bool SetSize(int64_t NewSize);

  /// The name the file was opened under.
  const std::string& FileName() const;
  /// The descriptor, still the stream's: for a writer that writes through it while the stream holds
  /// the file (and its lock).
  int Handle() const;

 private:
  struct TPrivate;  ///< the name and the descriptor
  std::unique_ptr<TPrivate> d_;
};

}  // namespace rtl
