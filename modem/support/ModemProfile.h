#pragma once
// TModemProfile: the settings of one voice-modem installation (serial line, modem name and
// initialisation, playing and recording, DTMF, beeps, dialling, the engine's pauses and time limits).
// It acts on none of them: the port, the voice modem and the drivers read them. It copies itself to
// another profile and is stored in form definitions and in the registry under a key the caller names.
//
// No threads: a profile lives on the thread that created it, like every component.
#include <cstdint>
#include <string>

#include "platform/classes/Component.h"

namespace modem {

class TModemProfile : public classes::TComponent {
  VELMORA_CLASS_INFO()

 public:
  explicit TModemProfile(classes::TComponent* AOwner) : TComponent(AOwner) {}

  // Reads the stored values under Key in the hive RootKey; a missing value keeps its setting, and a
  // key that cannot be opened changes nothing. A registry error (a value of the wrong kind) propagates,
  // with the settings read before it kept. RecRemoveSilence is not stored.
  virtual void LoadFromRegistry(uint32_t RootKey, const std::string& Key);
  // Writes the stored values under Key, creating it; all of them or, when the registry fails, none.
  virtual void SaveToRegistry(uint32_t RootKey, const std::string& Key);

  // Published settings, in their published order.
  int32_t Port = 2;
  int32_t PortBaudRate = 38400;
  int32_t PortParity = 0;
  int32_t PortDataBits = 8;
  int32_t PortStopBits = 0;
  int32_t PortTimeOut = 10;       // s, 0 = none
  int32_t PortStatusDelay = 50;   // ms
  int32_t PortReadDelay = 75;     // ms
  int32_t PortWriteDelay = 75;    // ms
  int32_t PortInBuffSize = 4096;  // bytes
  int32_t PortOutBuffSize = 4096;
  std::string ModemName;
  std::string ModemInitCmd;
  std::string ModemInitAnsw = "OK";
  bool ModemLogging = false;
  int32_t PlayDevice = 5;
  int32_t PlayMaxLen = 0;  // s, 0 = none
  std::string PlayFileName;
  bool PlayPreview = false;
  int32_t PlayPreviewLen = 10;  // s, 0 = none
  int32_t RecCompression = 0;
  int32_t RecSpeed = 0;
  int32_t RecSilenceLen = 20;
  int32_t RecSilenceSens = 40;
  bool RecRemoveSilence = false;  // neither copied nor stored in the registry
  bool RecIgnoreSilence = false;
  int32_t RecDevice = 3;
  int32_t RecMaxLen = 300;  // s, 0 = none
  int32_t TransmitGain = -1;
  int32_t ReceiveGain = -1;
  int32_t DTMFLen = 30;
  int32_t DTMFSens = 40;
  int32_t DTMFWait = 7;
  int32_t BeepFrequency = 933;
  int32_t BeepLength = 1500;
  int32_t CommandDelay = 100;  // ms
  bool CommandEcho = false;
  int32_t DialTimeOut = 90;  // s, 0 = none
  std::string DialMode = "P";
  bool AnswerRecognition = false;
  int32_t RingbackGoesAway = 45;
  int32_t RingbackNeverCame = 120;
  bool RawData = false;

 protected:
  // Copies every setting but RecRemoveSilence into another profile; anything else is refused.
  void AssignTo(classes::TPersistent& Dest) const override;
};

}  // namespace modem
