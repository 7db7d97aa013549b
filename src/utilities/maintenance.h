#pragma once
// The three one-entry editors of the side files: the call index, the station
// directory and the sked frequency list.

namespace nuv {

class Program;

// Adds a call to, or deletes it from, "INDEX.NUV".
void IndexEditor(Program& program);
// Adds, changes or deletes one station of "DIR.NUV".
void DirectoryEditor(Program& program);
// Adds, changes or deletes one entry of "FREQ.NUV".
void FreqEditor(Program& program);

}  // namespace nuv
