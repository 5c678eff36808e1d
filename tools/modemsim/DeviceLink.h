#pragma once
// A symbolic link to the device, for hosts configured with a fixed port name; removed with the object.
#include <string>

namespace modemsim {

class DeviceLink {
 public:
  // Replaces a symbolic link left at path by an earlier run; throws std::system_error for anything else
  // in the way.
  DeviceLink(std::string path, std::string target);
  ~DeviceLink();
  DeviceLink(const DeviceLink&) = delete;
  DeviceLink& operator=(const DeviceLink&) = delete;

  // Removes the link now, if it still points to the device.
  void Remove();

 private:
  std::string path_;
  std::string target_;
  bool present_ = false;
};

}  // namespace modemsim
