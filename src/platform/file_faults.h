#pragma once
// A seam for tests: every system call of the file layer (open, read, write,
// fsync, rename, close) is counted, and one of them can be made to fail with a
// chosen errno, so tests can walk a failure over every step of a start-up or a
// save. Inert unless a test arms it.
namespace nuv {

// The nth counted operation from now (1 for the next) fails with `error`.
void FailFileOperation(long nth, int error);
// Disarms and sets the count to 0.
void ResetFileFaults();
// Operations counted since the last reset.
long FileOperationCount();

}  // namespace nuv
