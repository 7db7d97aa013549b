#pragma once
// The chronological view of the whole book, with its two reports
// "CHRON.NUV" and "DIRINFO.TXT".

namespace nuv {

class Program;

// Shows every dated sked in time order, western station first; the store is
// reloaded from the book at the end so nothing of the view reaches it.
void ChronView(Program& program);

}  // namespace nuv
