#pragma once
/// \file
/// TModemProfile: the settings of one voice-modem installation (serial line, modem name and
/// initialisation, playing and recording, DTMF, beeps, dialling, the engine's pauses and time limits).
/// It acts on none of them: the port, the voice modem and the drivers read them. It copies itself to
/// another profile and is stored in form definitions and in the registry under a key the caller names.
///
/// No threads: a profile lives on the thread that created it, like every component.
#include <cstdint>
#include <string>

#include "platform/classes/Component.h"

namespace modem {

/// The settings of one voice-modem installation (see ModemProfile.h).
class TModemProfile : public classes::TComponent {
  VELMORA_CLASS_INFO()

 public:
  /// A profile with the default settings, owned by AOwner (or by nobody).
  explicit TModemProfile(classes::TComponent* AOwner) : TComponent(AOwner) {}

  /// Reads the stored values under Key in the hive RootKey; a missing value keeps its setting, and a
  /// key that cannot be opened changes nothing. A registry error (a value of the wrong kind) propagates,
  /// with the settings read before it kept. RecRemoveSilence is not stored.
  virtual void LoadFromRegistry(uint32_t RootKey, const std::string& Key);
  /// Writes the stored values under Key, creating it; all of them or, when the registry fails, none.
  virtual void SaveToRegistry(uint32_t RootKey, const std::string& Key);

  ///@{
  /// Published settings, in their published order; each is stored in the registry under its own name.
  int32_t Port = 2;  ///< the serial port number: /dev/ttyS<Port - 1>, unless the port names its device
  int32_t PortBaudRate = 38400;  ///< the line speed, a standard rate
  int32_t PortParity = 0;        ///< 0 none, 1 odd, 2 even, 3 mark, 4 space
  int32_t PortDataBits = 8;      ///< 5 to 8
  int32_t PortStopBits = 0;      ///< 0 one, 1 one and a half, 2 two
  int32_t PortTimeOut = 10;      ///< the longest wait for the port to read or write, s, 0 = none
  int32_t PortStatusDelay = 50;  ///< added to PortReadDelay while Flush waits for more input, ms
  int32_t PortReadDelay = 75;    ///< while nothing arrives, the longest wait between two OnYield turns, ms
  int32_t PortWriteDelay = 75;   ///< kept for stored profiles: a full port is waited on until it has room, ms
  int32_t PortInBuffSize = 4096;   ///< the receive buffer, 1 to 32768 bytes
  int32_t PortOutBuffSize = 4096;  ///< the send buffer, 1 to 32768 bytes
  std::string ModemName;  ///< the driver, by its name in the driver registry ("US Robotics"), or "auto"
  /// A command for the application to send after Init (vmodem's init does); empty for none.
  std::string ModemInitCmd;
  std::string ModemInitAnsw = "OK";  ///< the expected answers to ModemInitCmd
  /// Debug messages go to the voice modem's log file, the byte trace to its trace file.
  bool ModemLogging = false;
  int32_t PlayDevice = 5;       ///< the device that PlayFile plays on (see the driver's device map)
  int32_t PlayMaxLen = 0;       ///< the longest playing, s, 0 = none
  std::string PlayFileName;     ///< the file that PlayFile plays when it is given an empty name
  bool PlayPreview = false;     ///< play only the first PlayPreviewLen seconds
  int32_t PlayPreviewLen = 10;  ///< the length of a preview, s, 0 = none
  /// The compression of PlayFile and RecordFile (see the driver's compression map).
  int32_t RecCompression = 0;
  int32_t RecSpeed = 0;         ///< the sample rate of PlayFile and RecordFile, 0: the driver chooses
  int32_t RecSilenceLen = 20;   ///< the silence that the modem reports as a quiet line, in the modem's units
  int32_t RecSilenceSens = 40;  ///< the sensitivity of the silence detection, 0 to 100
  bool RecRemoveSilence = false;  ///< neither copied nor stored in the registry
  bool RecIgnoreSilence = false;  ///< a quiet line (evQuiet) does not stop a recording
  int32_t RecDevice = 3;          ///< the device that RecordFile records from (see the driver's device map)
  int32_t RecMaxLen = 300;        ///< the longest recording, s, 0 = none
  /// The gain of what the modem plays, 0 to 100 percent, -1: the driver's default.
  int32_t TransmitGain = -1;
  /// The gain of what the modem records, 0 to 100 percent, -1: the driver's default.
  int32_t ReceiveGain = -1;
  int32_t DTMFLen = 30;
  int32_t DTMFSens = 40;
  int32_t DTMFWait = 7;
  int32_t BeepFrequency = 933;
  int32_t BeepLength = 1500;
  int32_t CommandDelay = 100;  ///< the pause before a command is sent, ms
  bool CommandEcho = false;    ///< the modem echoes commands; the exchange reads the echo before the answer
  int32_t DialTimeOut = 90;    ///< the longest dial, s, 0 = none
  std::string DialMode = "P";  ///< "P" pulse or "T" tone dialling, put before the number
  bool AnswerRecognition = false;
  int32_t RingbackGoesAway = 45;
  int32_t RingbackNeverCame = 120;
  bool RawData = false;
  ///@}

 protected:
  /// Copies every setting but RecRemoveSilence into another profile; anything else is refused.
  void AssignTo(classes::TPersistent& Dest) const override;
};

}  // namespace modem
