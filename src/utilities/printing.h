#pragma once
// Printing the skeds of the upper window, and the printer check that every
// print runs first.
#include <cstdint>
#include <string>

#include "platform/devices.h"
#include "screen/console.h"
#include "skeds/sked_record.h"
#include "skeds/directory.h"
#include "utilities/utility_context.h"

namespace nuv {

// The operator's text for a printer status; "" for the one ready status 0x90.
std::string PrinterMessage(uint8_t status);

// True when the printer (console.platform().printer) is ready; otherwise its
// status message is shown and the answer is false.
bool PrinterReady(Console& console);

// Ends the print job; when the spooler refused it and it went to the printer
// file instead, tells the operator so.
void FinishPrintJob(Console& console, Printer& printer);

// Item 7 of the utilities menu: asks for normal or expanded print.
UtilityOutcome PrintUpperWindow(const UtilityContext& context);

// Prints the upper window's skeds after the printer check: one line per sked,
// and in expanded form the partner's notes from the directory below each.
void PrintSkedList(const UtilityContext& context, bool expanded);

// The printed line of one sked from the upper window, with its two stations
// as the directory gives them (an empty locator for a station not found).
std::string SkedPrintLine(const SkedLine& line, const DirEntry& stationA, const DirEntry& stationB, const Date& today);

}  // namespace nuv
