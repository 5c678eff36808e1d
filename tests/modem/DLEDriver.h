#pragma once
// TDLEDriver: a driver that records the DLE codes its voice modem hands it, in order, and handles none
// of them; for the engine tests of the data channel and the command exchange.
#include <cstdint>
#include <string>

#include "modem/drivers/NoModem.h"

namespace modem::testkit {

class TDLEDriver : public TNoModem {
 public:
  using TNoModem::TNoModem;
  int32_t HandleDLE(char Code) override {
    Codes.push_back(Code);
    return 0;
  }
  std::string Codes;
};

}  // namespace modem::testkit
