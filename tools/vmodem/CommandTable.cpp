/*
 * Ties every command word to its arguments, its options, what it needs before it can run, the
 * function that runs it and its help text. Small constant arrays describe the arguments and
 * options, and the rows of kCommands name them, so commands of the same shape share one array.
 * Callers get the whole table through Commands or one row through FindCommand, and both hand out
 * the same static, read-only data. The order inside an argument array is part of the contract with
 * the runners, which fetch their arguments by position.
 */
#include "tools/vmodem/CommandTable.h"

#include "tools/vmodem/CommandRunners.h"

namespace vmodem {
namespace {

using enum TArgKind;

constexpr TArgSpec kNumber[] = {{"NUMBER"}};
// RunBeep passes CountArg(0) and CountArg(1) straight to Beep, so "beep 440 500" is 440 hertz for
// 500 milliseconds; swapping the entries here means changing the runner too.
constexpr TArgSpec kBeep[] = {{"HZ", Count}, {"MS", Count}};
constexpr TArgSpec kDigits[] = {{"DIGITS", Digits}};
constexpr TArgSpec kDevice[] = {{"NUMBER|NAME", Device}};
constexpr TArgSpec kCompression[] = {{"METHOD", Compression}, {"RATE", Count}, {"BITS", Count}};
constexpr TArgSpec kFile[] = {{"FILE"}};
// Shared by wait and sleep. Zero must stay a valid count: wait takes it as no time limit, while
// sleep returns at once.
constexpr TArgSpec kMilliseconds[] = {{"MS", Count}};
// LIST has to stay at position 0 and MS at position 1, where RunWaitAnswer reads them.
constexpr TArgSpec kWaitAnswer[] = {{"LIST"}, {"MS", Count}};
// ANSWERS may be left out: RunModemCommand asks HasArg(1) and falls back to "OK".
constexpr TArgSpec kCommand[] = {{"TEXT"}, {"ANSWERS", Text, true}};
constexpr TArgSpec kMode[] = {{"MODE"}};
constexpr TArgSpec kKey[] = {{"KEY"}};
constexpr TOptionSpec kMachine[] = {
    {"--greeting", "FILE", Text, true}, {"--messages", "DIR", Text, true},   {"--rings", "N", Positive},
    {"--calls", "N", Positive},         {"--keep", "wav|rmd|raw", FileKind}, {"--on-message", "PROGRAM"},
};
constexpr TOptionSpec kCalls[] = {
    {"--since", "DATE", Date},
    {"--json", ""},
};
// Shared by block, allow and unlist; unlist hands the text to RemoveListEntry without saying which
// of the two lists it is on.
constexpr TArgSpec kPattern[] = {{"PATTERN", Pattern}};
// Optional: AddEntry stores an empty note when it is not given.
constexpr TOptionSpec kNote[] = {{"--note", "TEXT"}};
// A plain switch: RunLists only asks whether the option was given and never reads a value from it.
constexpr TOptionSpec kJson[] = {{"--json", ""}};
constexpr TArgSpec kConvertFiles[] = {{"IN"}, {"OUT"}};
constexpr TOptionSpec kConvert[] = {
    {"--format", "NAME", VoiceFormat},
    {"--rate", "HZ", Positive},
};

// Each name may appear once, since FindCommand stops at the first match. The needs column must fit
// the runner: sleep, drivers, profile, save and the list commands are marked Nothing and their
// runners never call Session.Modem(), the device and compression lists need the driver for its
// names, and identify needs the port because it sends queries to the modem.
constexpr TCommandInfo kCommands[] = {
    {"init", {}, {}, TNeeds::Port, RunInit, "initialise the modem (and send the profile's ModemInitCmd)"},
    {"init-voice", {}, {}, TNeeds::Port, RunInitVoice, "set the modem's voice parameters"},
    {"voice-on", {}, {}, TNeeds::Port, RunVoiceOn, "enter voice mode"},
    {"voice-off", {}, {}, TNeeds::Port, RunVoiceOff, "leave voice mode"},
    {"restore-voice", {}, {}, TNeeds::Port, RunRestoreVoice, "enter voice mode again, as after a call"},
    {"answer", {}, {}, TNeeds::Port, RunAnswer, "answer a call"},
    {"hangup", {}, {}, TNeeds::Port, RunHangUp, "hang up"},
    {"dial", kNumber, {}, TNeeds::Port, RunDial, "dial NUMBER with the profile's DialMode"},
    {"beep", kBeep, {}, TNeeds::Port, RunBeep, "play a tone of HZ hertz for MS milliseconds"},
    {"dtmf", kDigits, {}, TNeeds::Port, RunDtmf, "send DTMF tones (0-9 * # A-D)"},
    {"device", kDevice, {}, TNeeds::Port, RunDevice, "switch the voice path to a device (see devices)"},
    {"compression",
     kCompression,
     {},
     TNeeds::Port,
     RunCompression,
     "select the voice format of play and record (see compressions)"},
    {"play", kFile, {}, TNeeds::Port, RunPlay, "play a voice file on the profile's PlayDevice"},
    {"record",
     kFile,
     {},
     TNeeds::Port,
     RunRecord,
     "record into FILE on the profile's RecDevice until silence or RecMaxLen"},
    {"wait",
     kMilliseconds,
     {},
     TNeeds::Port,
     RunWait,
     "wait for an event that ends waiting; MS 0: no time limit"},
    {"wait-answer",
     kWaitAnswer,
     {},
     TNeeds::Port,
     RunWaitAnswer,
     "wait for an answer of LIST (\"RING|VCON\"); MS 0: no limit"},
    {"command",
     kCommand,
     {},
     TNeeds::Port,
     RunModemCommand,
     "send TEXT, wait for one of ANSWERS (\"OK\"; \"\": none)"},
    {"data-fax", kMode, {}, TNeeds::Port, RunDataFax, "switch to data (0) or fax (1, 2) mode"},
    {"convert", kConvertFiles, kConvert, TNeeds::Nothing, RunConvert,
     "convert between WAV, RMD and headerless voice files (--format: of\n"
     "a headerless file and of the output; --rate: of the output)"},
    {"sleep", kMilliseconds, {}, TNeeds::Nothing, RunSleep, "pause for MS milliseconds"},
    {"drivers", {}, {}, TNeeds::Nothing, RunDrivers, "list the drivers that --driver accepts"},
    {"identify",
     {},
     {},
     TNeeds::Port,
     RunIdentify,
     "ask the modem who it is (ATI0, ATI3, ATI9, +GMI, +GMM, voice mode and\n"
     "methods); print its answers and the driver --driver auto chooses"},
    {"devices", {}, {}, TNeeds::Driver, RunDevices, "list the driver's devices"},
    {"play-devices", {}, {}, TNeeds::Driver, RunPlayDevices, "list the devices that can play"},
    {"record-devices", {}, {}, TNeeds::Driver, RunRecordDevices, "list the devices that can record"},
    {"compressions", {}, {}, TNeeds::Driver, RunCompressions, "list the driver's compression methods"},
    {"profile", {}, {}, TNeeds::Nothing, RunProfile, "print every profile setting as NAME=VALUE"},
    {"save", kKey, {}, TNeeds::Nothing, RunSave, "save the profile under HKEY_CURRENT_USER\\KEY"},
    {"answering-machine",
     {},
     kMachine,
     TNeeds::Port,
     RunAnsweringMachine,
     "answer after N rings (2), play the greeting (WAV, RMD or headerless),\n"
     "beep, record a message into DIR (--keep: as WAV, the default, RMD or\n"
     "headerless); stop after --calls N calls; --on-message: run PROGRAM FILE\n"
     "NUMBER NAME after each message"},
    {"calls",
     {},
     kCalls,
     TNeeds::Nothing,
     RunCalls,
     "list the answering machine's calls, oldest first: date and time, number,\n"
     "name, duration, message file, class, matched entry, action, line\n"
     "(tab-separated; --json: as JSON); --since takes an ISO 8601 date or time"},
    {"block", kPattern, kNote, TNeeds::Nothing, RunBlock,
     "put PATTERN on the block list: a number, a prefix (+1900*) or a name\n"
     "pattern (*SPAM*, any case, * and ?), with an optional note"},
    {"allow", kPattern, kNote, TNeeds::Nothing, RunAllow, "put PATTERN on the allow list"},
    {"unlist", kPattern, {}, TNeeds::Nothing, RunUnlist, "take PATTERN off the block or allow list"},
    {"lists", {}, kJson, TNeeds::Nothing, RunLists, "show the block and allow lists (--json: as JSON)"},
};

}  // namespace

// The span views static storage, so it stays valid for the whole run and nothing is copied.
std::span<const TCommandInfo> Commands() { return kCommands; }

const TCommandInfo* FindCommand(std::string_view Name) {
  // The loop variable must stay a reference: its address is returned, and the address of a copy
  // would dangle once the loop ends.
  for (const TCommandInfo& command : kCommands)
    if (command.Name == Name) return &command;
  // Case counts and abbreviations do not match, so "Dial" and "dia" both end here; callers must
  // test for null.
  return nullptr;
}

}  // namespace vmodem
