#pragma once
// The drivers that the library itself enters in the driver registry. They are registered when the
// registry is first used, so that they are there even when the library is linked statically and no
// code names their files.

namespace modem {

void RegisterBuiltInModemDrivers();

}  // namespace modem
