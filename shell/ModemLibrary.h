#pragma once
// The start-up of the voice-modem library, which the program runs before its own steps: the driver
// registry comes into being with the built-in drivers, the US Robotics driver among them. The pages
// never use the library. Main thread only.
namespace shell {

void StartModemLibrary();

}  // namespace shell
