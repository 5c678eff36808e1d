#include "tools/attendant/Line.h"

#include <fcntl.h>
#include <glob.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "calls/AnsweringMachine.h"
#include "modem/drivers/ModemIdentity.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/UniqueFd.h"
#include "session/Console.h"
#include "session/ModemSession.h"
#include "session/SessionCallHost.h"
#include "tools/attendant/ServiceLog.h"

namespace attendant {
namespace {

// A device that is not there is looked for again after this long even when no event came.
constexpr int kDeviceWaitMs = 30000;
// After a failure that is not the device going away (a modem that does not answer), the next try.
constexpr int kRetryMs = 5000;
// An auto line that found no voice modem looks again after this long, or when /dev changes.
constexpr int kAutoRescanMs = 30000;
constexpr std::string_view kAutoPatterns[] = {"/dev/ttyACM*", "/dev/ttyUSB*", "/dev/ttyS*"};

// The devices that auto lines have taken, so two lines never share one.
std::mutex claimsLock;
std::set<std::string> claims;

bool Claim(const std::string& Device) {
  const std::lock_guard<std::mutex> hold(claimsLock);
  return claims.insert(Device).second;
}

void Unclaim(const std::string& Device) {
  const std::lock_guard<std::mutex> hold(claimsLock);
  claims.erase(Device);
}

std::vector<std::string> Glob(std::string_view Pattern) {
  glob_t found{};
  std::vector<std::string> paths;
  if (::glob(std::string(Pattern).c_str(), 0, nullptr, &found) == 0)
    for (size_t i = 0; i < found.gl_pathc; ++i) paths.emplace_back(found.gl_pathv[i]);
  ::globfree(&found);
  return paths;
}

// Most /dev/ttyS* of a PC have no UART behind them: the kernel says so, and nothing is sent there.
bool NoUart(const std::string& Device) {
  if (!Device.starts_with("/dev/ttyS")) return false;
  const rtl::UniqueFd device(::open(Device.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!device.IsOpen()) return true;
  serial_struct info{};
  return ::ioctl(device.Get(), TIOCGSERIAL, &info) != 0 || info.type == PORT_UNKNOWN;
}

bool IsVoiceModem(const modem::TModemIdentity& Identity) {
  if (Identity.Driver == "US Robotics") return true;
  for (const modem::TModemAnswer& answer : Identity.Answers)
    if (answer.Command == "AT+FCLASS=8" && answer.Ok) return true;
  return false;
}

session::TSessionOptions SessionOptions(const TLineSettings& Settings, const std::string& Device) {
  session::TSessionOptions options;
  options.Device = Device;
  options.Driver = Settings.Line.Driver;
  options.Settings = Settings.Line.Settings;
  return options;
}

// Makes a session's modem the one WakeModem reaches, for as long as the session exists.
class TModemClaim {
 public:
  TModemClaim(std::function<void(modem::TVoiceModem*)> Set, modem::TVoiceModem& Modem)
      : set_(std::move(Set)) {
    set_(&Modem);
  }
  ~TModemClaim() { set_(nullptr); }
  TModemClaim(const TModemClaim&) = delete;
  TModemClaim& operator=(const TModemClaim&) = delete;

 private:
  std::function<void(modem::TVoiceModem*)> set_;
};

}  // namespace

// The line's session as the answering machine's host: idle while it waits for a call.
class TLine::THost final : public session::TSessionCallHost {
 public:
  THost(session::TModemSession& Session, TLine& Line) : TSessionCallHost(Session), line_(Line) {}
  void Waiting(std::string_view Text) override {
    line_.SetIdle(!Text.empty());
    line_.SetState(Text.empty() ? TLineState::InCall : TLineState::Ready);
    // A reload that came during the call takes effect now, before the wait sleeps.
    if (line_.StopWanted()) line_.WakeModem();
  }
  // A device that went away is the line's to tell, once.
  void ReportFailure(std::string_view Step, std::string_view Why) override {
    if (!ModemLost()) TSessionCallHost::ReportFailure(Step, Why);
  }

 private:
  TLine& line_;
};

TLine::TLine(TLineSettings Settings, std::function<void()> Changed)
    : name_(Settings.Line.Name), changedHandler_(std::move(Changed)), settings_(std::move(Settings)) {
  status_.Name = name_;
  status_.Device = settings_.Line.Device;
}

TLine::~TLine() {
  Stop();
  Join();
}

void TLine::Start() {
  thread_ = std::thread([this] { Run(); });
}

void TLine::Reconfigure(TLineSettings Settings) {
  {
    const std::lock_guard<std::mutex> hold(lock_);
    settings_ = std::move(Settings);
  }
  restart_ = true;
  wake_.Set();
  WakeModem();
}

void TLine::Retire() {
  retired_ = true;
  wake_.Set();
  WakeModem();
}

void TLine::Stop() {
  stop_ = true;
  wake_.Set();
  WakeModem();
}

void TLine::WakeModem() {
  const std::lock_guard<std::mutex> hold(modemLock_);
  if (modem_) modem_->Wake();
}

void TLine::SetModem(modem::TVoiceModem* Modem) {
  const std::lock_guard<std::mutex> hold(modemLock_);
  modem_ = Modem;
}

void TLine::Join() {
  if (thread_.joinable()) thread_.join();
}

TLineStatus TLine::Status() const {
  const std::lock_guard<std::mutex> hold(lock_);
  return status_;
}

bool TLine::Settled() const {
  const std::lock_guard<std::mutex> hold(lock_);
  return status_.State == TLineState::Ready || status_.State == TLineState::WaitingForDevice ||
         status_.State == TLineState::Failed || status_.State == TLineState::InCall;
}

void TLine::SetState(TLineState State, const std::string& Error) {
  {
    const std::lock_guard<std::mutex> hold(lock_);
    status_.State = State;
    if (!Error.empty()) status_.LastError = Error;
  }
  if (changedHandler_) changedHandler_();
}

void TLine::Report(bool Error, std::string_view Text) {
  std::string line(Text);
  if (line.starts_with("vmodem: ")) line.erase(0, 8);
  TPriority priority = TPriority::Info;
  // Events and the engine's own error reports are detail: a failure's line repeats the last report.
  if (line.starts_with("event: ") || line.starts_with("error: ")) {
    priority = TPriority::Debug;
  } else if (Error) {
    const bool failure = line.find(" failed: ") != std::string::npos;
    // A stop asked for by the service is no failure.
    if (stop_ && line.ends_with("failed: interrupted")) {
      line = "stopped: the line is hung up";
    } else {
      priority = failure ? TPriority::Error : TPriority::Warning;
      if (failure) SetState(Status().State, line);
    }
  }
  Log(priority, "line " + name_ + ": " + line);
}

void TLine::Run() {
  bool toldWaiting = false;
  while (!stop_ && !retired_) {
    restart_ = false;
    wake_.Clear();
    TLineSettings settings;
    {
      const std::lock_guard<std::mutex> hold(lock_);
      settings = settings_;
    }
    std::string device = settings.Line.Device;
    if (device == kAutoDevice) {
      device = FindVoiceModem(settings);
      if (device.empty()) {
        if (!toldWaiting) Log(TPriority::Notice, "line " + name_ + ": no voice modem found; waiting for one");
        toldWaiting = true;
        SetState(TLineState::WaitingForDevice);
        AwaitPath("/dev/.velmora-never", wake_, kAutoRescanMs);  // wakes on any change in /dev
        continue;
      }
    }
    {
      const std::lock_guard<std::mutex> hold(lock_);
      status_.Device = device;
    }
    std::error_code error;
    if (!std::filesystem::exists(device, error)) {
      if (!toldWaiting)
        Log(TPriority::Notice, "line " + name_ + ": " + device + " is not there; waiting for it");
      toldWaiting = true;
      SetState(TLineState::WaitingForDevice);
      AwaitPath(device, wake_, kDeviceWaitMs);
      continue;
    }
    deviceGone_ = false;
    const bool retry = !Serve(settings, device);
    toldWaiting = deviceGone_;
    if (!claimed_.empty()) {
      Unclaim(claimed_);
      claimed_.clear();
    }
    if (retry && !stop_ && !retired_ && !restart_) AwaitWakeup(wake_, kRetryMs);
  }
  ended_ = true;
  if (changedHandler_) changedHandler_();
}

bool TLine::Serve(const TLineSettings& Settings, const std::string& Device) {
  SetState(TLineState::Starting);
  idle_ = false;
  const session::TSessionOptions options = SessionOptions(Settings, Device);
  session::TConsole console([this](bool Error, std::string_view Text) { Report(Error, Text); });
  session::TModemSession session(options, console);
  session.SetStopCheck([this] { return StopWanted(); });
  const TModemClaim claim([this](modem::TVoiceModem* Modem) { SetModem(Modem); }, session.Modem());
  try {
    if (!session.SetUp()) return false;
  } catch (const rtl::Exception& e) {
    SetState(TLineState::Failed, e.Message());
    Log(TPriority::Error, "line " + name_ + ": " + e.Message());
    return false;
  }
  if (!session.Open("open")) {
    if (session.StopRequested()) return true;
    SetState(TLineState::Starting);
    return false;
  }
  Log(TPriority::Info, "line " + name_ + ": serving calls on " + Device);
  calls::TMachineSettings machineSettings;
  machineSettings.Greeting = Settings.Line.Greeting;
  machineSettings.BlockedGreeting = Settings.Line.BlockedGreeting;
  machineSettings.ScreenPrompt = Settings.Line.ScreenPrompt;
  machineSettings.Messages = Settings.Line.Messages;
  machineSettings.Rings = Settings.Line.Rings;
  machineSettings.RingGapMs = static_cast<uint32_t>(Settings.Line.RingGapMs);
  machineSettings.Keep = Settings.Line.Keep;
  machineSettings.OnMessage = Settings.Line.OnMessage;
  machineSettings.Line = name_;
  machineSettings.CallLog = Settings.Database;
  machineSettings.Rules = Settings.Rules;
  THost host(session, *this);
  calls::TAnsweringMachine machine(host, std::move(machineSettings));
  if (!machine.Start()) {
    // Nothing will change that until the configuration does: wait for a reload.
    SetState(TLineState::Failed);
    while (!stop_ && !retired_ && !restart_) AwaitWakeup(wake_, -1);
    return true;
  }
  const bool served = machine.Run();
  if (stop_) {
    session.EndStopped("the service's stop");
    return true;
  }
  // The port's report of the lost line may still be queued when the machine ends at a failed read or
  // answer (a loaded machine sees the read fail first): a device node that is gone says the same.
  std::error_code error;
  if (session.ModemLost() || !std::filesystem::exists(Device, error)) {
    Log(TPriority::Warning, "line " + name_ + ": " + Device + " went away; waiting for it to come back");
    SetState(TLineState::WaitingForDevice, Device + " went away");
    deviceGone_ = true;
    return true;
  }
  return served || restart_ || retired_;
}

std::string TLine::FindVoiceModem(const TLineSettings& Settings) {
  for (const std::string_view pattern : kAutoPatterns) {
    for (const std::string& device : Glob(pattern)) {
      if (stop_ || NoUart(device) || !Claim(device)) continue;
      session::TConsole quiet([](bool, std::string_view) {});
      session::TModemSession session(SessionOptions(Settings, device), quiet);
      session.SetStopCheck([this] { return stop_.load(); });
      const TModemClaim claim([this](modem::TVoiceModem* Modem) { SetModem(Modem); }, session.Modem());
      bool voice = false;
      try {
        voice = session.SetUp() && session.Open("identify") &&
                IsVoiceModem(modem::IdentifyModem(session.Modem()));
      } catch (const rtl::Exception&) {
      }
      if (voice) {
        claimed_ = device;
        Log(TPriority::Info, "line " + name_ + ": " + device + " is a voice modem");
        return device;
      }
      Unclaim(device);
    }
  }
  return {};
}

}  // namespace attendant
