// Output files as the user named them. A regular file, or a name not taken
// yet, is written under a short temporary name in its folder and put in place
// only when the run has succeeded, so a failed or interrupted run leaves the
// old file as it was; a symlink is followed and its target replaced in the
// target's folder; a device, a FIFO and standard output ("-", or any name of
// it) are written directly.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>

struct OutputFile {
  std::string path;           // as the user named it
  std::FILE* file = nullptr;  // what the run writes
  bool standard_output = false;
  int folder = -1;        // the replaced file's folder, open (POSIX only)
  std::string name;       // the replaced file's name in that folder (Windows: its path)
  std::string temporary;  // the name written meanwhile, in the same folder (Windows: its path)
  // What the path names: a file, or a name not taken yet in a folder (the
  // device and inode; on Windows the volume's serial and the file's index).
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::string new_name;
};

// Judges where the path leads and opens it for writing; false, with a line
// that names the path and the cause, when it cannot be written there.
bool open_output(const std::string& path, OutputFile& output, std::string& error);

// What a path that is no regular file leads to, as a message names it ("a
// folder", "a FIFO", "a device", "a socket"); null for a regular file.
const char* kind_of_file(mode_t mode);

// True when both lead to one file.
bool same_output(const OutputFile& a, const OutputFile& b);

// True when the path, read as an input ("-" for standard input), leads to the
// file the output writes: the same regular file, or the name it will take.
bool output_reads_as(const OutputFile& output, const std::string& path);

// Flushes and closes what was written, a temporary synced to the disk
// first; false, with the cause, when the writing failed (a full disk,
// /dev/full).
bool finish_output(OutputFile& output, std::string& error);

// Finishes the output if that is still to do, and puts it in place of the
// file it replaces, its folder synced after; when finishing fails, discards
// it.
bool commit_output(OutputFile& output, std::string& error);

// Closes the output and removes its temporary name; the old file stays.
void discard_output(OutputFile& output);

// Takes away the temporary name of every output the thread opened that is
// not yet put in place, as a signal that ends the process does for all: for
// a process that ends without waiting for the outputs still being written
// there. Their files stay open, nameless; the others' are kept.
void remove_temporary_names(std::thread::id opened_on);
