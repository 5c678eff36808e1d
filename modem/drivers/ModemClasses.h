#pragma once
/// \file
/// The voice-modem library's start-up. It puts the classes that form definitions create by name into the
/// class registry (TVoiceModem, the drivers TNoModem, TIS101, TUSRobotics and TV253, and the support classes)
/// and the built-in drivers into the driver registry under the names profiles use in ModemName ("US
/// Robotics"). A program calls it once at start-up, on the main thread, before the first voice modem looks
/// a driver up; more calls do no harm. Without it no driver is found by name.
namespace modem {

/// Registers the library's classes and drivers (see ModemClasses.h).
void RegisterModemClasses();

}  // namespace modem
