#pragma once
/// \file
/// TUSRobotics: the driver for US Robotics voice modems, which speak that vendor's voice command set
/// (AT#CLS=8, AT#VLS=0, AT#VRX, AT#VSM=128,8000) with the DLE framing of IS-101. It keeps TIS101's call
/// control, waiting and streams with its own command strings, and adds the modem's initialisation,
/// compression and device selection with their identifier maps, three DLE codes of its own, the
/// playing time of GSM data and the commands that follow RestoreVoiceMode and StopPlayStream.
/// It is entered in the driver registry under its description, "US Robotics".
///
/// Threads: as TIS101; every operation runs on the thread that calls the voice modem.
#include <cstdint>
#include <string>

#include "modem/drivers/IS101.h"

namespace modem {

/// The driver for US Robotics voice modems (see USRobotics.h).
class TUSRobotics : public TIS101 {
  VELMORA_CLASS_INFO()

 public:
  /// A driver owned by AOwner (or by nobody), with the US Robotics command strings.
  explicit TUSRobotics(classes::TComponent* AOwner);

  // The driver operations this class changes, in slot order.
  int32_t GetCompressionMap(TIdentMap& Map) override;  ///< GSM and three ADPCM depths, 4 rows
  int32_t GetDeviceMap(TIdentMap& Map) override;       ///< line, microphone, speakers, handset, 6 rows
  /// GSM (compression 1) at 38 bytes per 160 samples; otherwise as TIS101.
  int32_t DataLengthToTime(int32_t Compression, int32_t SampleRate, int32_t BitsPerSample,
                           int32_t ByteCount) override;
  /// "d" and "i" are ignored while playing or recording; "t" queues evOffHook (IS-101: evDLEt).
  int32_t HandleDLE(char Code) override;
  int32_t Init() override;  ///< flow control and result messages: 0, or -1 at the first refusal
  /// The nine voice settings of the profile; each refusal is reported and the next one is sent.
  /// 0 whenever the modem check passed.
  int32_t InitVoice() override;
  std::string Description() const override { return ClassDescription(); }
  std::string ShortName() const override { return ClassShortName(); }
  /// Voice mode, then the modem/DTE rate and the deadman timer again.
  int32_t RestoreVoiceMode() override;
  /// 8000 samples a second only; 0 chooses 8000 and GSM. The values used come back in the arguments.
  /// 0, 0x4000 when a command failed, -1 for an illegal rate or method.
  int32_t SetCompression(int32_t& Compression, int32_t& SampleRate, int32_t& BitsPerSample) override;
  int32_t SetDevice(int32_t Device) override;  ///< 0 for a device of its table, whatever the modem says
  /// The inherited end of playing, then the command echo back on when the profile uses it.
  int32_t StopPlayStream() override;
  /// The format of the compression number (modem/voice's table has the US Robotics numbers).
  const voice::TVoiceFormatInfo* LineVoiceFormat(int32_t Compression) override;
  std::string CallerIdCommand() const override;  ///< "AT#CID=1"

  static std::string ClassDescription();  ///< "US Robotics"
  static std::string ClassShortName();    ///< "US Robotics"
};

}  // namespace modem
