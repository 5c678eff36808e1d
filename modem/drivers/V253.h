#pragma once
/// \file
/// TV253: the driver for voice modems that follow ITU-T V.253, the successor of IS-101 that most voice
/// modems sold today speak (AT+FCLASS=8, AT+VSM, AT+VLS, AT+VTX / AT+VRX, AT+VCID). It keeps TIS101's call
/// control, waiting, DLE codes and streams, and adds what IS-101 leaves to the modem: initialisation,
/// compression discovery and selection, device selection, gains and caller ID. It is entered in the
/// driver registry under its description, "V.253".
///
/// Compressions are the voice formats of modem/voice that the modem lists in AT+VSM=?, numbered as RMD
/// files number them for this kind of modem (linear8u 8, linear8s 9, linear16 12, ulaw 6, alaw 7, ima4 5);
/// the modem's own method numbers are learnt from the list and never shown.
///
/// Threads: as TIS101; every operation runs on the thread that calls the voice modem.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "modem/drivers/IS101.h"

namespace modem {

/// The driver for V.253 voice modems (see V253.h).
class TV253 : public TIS101 {
  VELMORA_CLASS_INFO()

 public:
  /// A driver owned by AOwner (or by nobody); it asks the modem for its methods when it needs them.
  explicit TV253(classes::TComponent* AOwner);
  ~TV253() override;

  /// A method of the modem's AT+VSM=? list that this driver knows a voice format for.
  struct TMethod {
    int32_t Compression;         ///< the RMD number of the format
    int32_t Method;              ///< the modem's number for it
    int32_t BitsPerSample;       ///< of the format
    std::vector<int32_t> Rates;  ///< the sample rates it lists, ranges as their ends
  };

  // The driver operations this class changes, in slot order.
  int32_t GetCompressionMap(TIdentMap& Map) override;  ///< every V.253 format of modem/voice
  int32_t GetDeviceMap(TIdentMap& Map) override;       ///< line, microphones, speakers, handset, speakerphone
  int32_t DataLengthToTime(int32_t Compression, int32_t SampleRate, int32_t BitsPerSample,
                           int32_t ByteCount) override;
  int32_t Init() override;  ///< hardware flow control and verbose results: 0, or -1 at the first refusal
  /// Voice mode, the method list, silence detection, gains and caller ID; each refusal is reported and
  /// the next one is sent. 0 whenever the modem check passed.
  int32_t InitVoice() override;
  std::string Description() const override { return ClassDescription(); }
  std::string ShortName() const override { return ClassShortName(); }
  /// 0 chooses linear8u at 8000 samples a second; the values used come back in the arguments. A format
  /// or rate the modem did not list: -1 (LastError 18 for the format). 0, 0x4000 when the command failed.
  int32_t SetCompression(int32_t& Compression, int32_t& SampleRate, int32_t& BitsPerSample) override;
  int32_t SetDevice(int32_t Device) override;  ///< AT+VLS; a device outside its map: -1, LastError 19
  /// The format its compression number names (the RMD number of a V.253 format of modem/voice).
  const voice::TVoiceFormatInfo* LineVoiceFormat(int32_t Compression) override;

  static std::string ClassDescription();  ///< "V.253"
  static std::string ClassShortName();    ///< "V.253"

  /// What the last AT+VSM=? gave (empty before it, or when the modem listed nothing this driver knows).
  const std::vector<TMethod>& Methods() const;
  /// One line of an AT+VSM=? list ("1,\"UNSIGNED PCM\",8,0,(7200,8000,11025),(0),(0)"): false when it is
  /// not one or names no format this driver knows.
  static bool ParseMethod(const std::string& Line, TMethod& Method);

 private:
  /// The private state: the methods the modem listed.
  struct TPrivate;

  /// Asks the modem for its methods; false when it listed none this driver knows.
  bool DiscoverMethods(TVoiceModem& Modem);

  std::unique_ptr<TPrivate> d_;
};

}  // namespace modem
