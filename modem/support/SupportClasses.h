#pragma once
/// \file
/// Puts the support classes that form definitions create by name (TModemPort, TModemLogFile,
/// TModemProfile) into the class registry. modem::RegisterModemClasses() calls it for the whole library;
/// more calls do no harm.
namespace modem {

/// Registers the support classes (see SupportClasses.h).
void RegisterModemSupportClasses();

}  // namespace modem
