// The whole program as the operator meets it: the real binary on a
// pseudo-terminal of 80x25, one key at a time, beside `less` stepping a
// 5000-line file with `j` in the same rounds. For each key: the CPU the
// process spent (every thread, from /proc/PID/task/*/schedstat) from the
// key's bytes until its output has settled, the bytes it wrote and in how
// many bursts; the median of 30 keys, and its ratio to `less` j. Each key runs
// on the full-capacity net and on a small net that holds the same skeds of the
// calls the keys show, so that the screens are the same. Then start-up to the
// first screen against a process that reads the same files line by line, and,
// under strace, the ppoll calls and /proc/meminfo opens of 20 keys typed at a
// human pace.
//
//   nuv_pty_bench [NUV_BINARY]   (default: the nuv beside this program)
//   nuv_pty_bench --nets FOLDER  (writes the nets only, to look at them)
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "bench_net.h"
#include "common/calendar.h"
#include "platform/key_encoder.h"
#include "platform/key_names.h"
#include "skeds/sked_record.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace nuv::bench {
namespace {

constexpr int SampleCount = 30;
constexpr int WarmUp = 3;
// Longer than anything the program does by itself after a key: the lower
// window's refresh after a cursor step (about 110 ms) and the escape timeout.
constexpr auto Quiet = 250ms;
// Longer than the chirp of a clash found (380 ms of timed tones, one bell).
constexpr auto QuietAfterChirp = 500ms;
// Output apart by more than this is a second frame.
constexpr auto FrameGap = 30ms;
// The faked wall clock of every run (the monotonic clock is left alone).
constexpr const char* FakeNow = "@2026-12-21 14:35:41";
constexpr Date FakeToday{2026, 12, 21};
constexpr const char* FakeTimeLibrary = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";

// The bytes of each key of a key script.
std::vector<std::string> KeysOf(std::string_view script) {
  std::vector<std::string> keys;
  for (const KeyPress& key : ParseKeyScript(script)) {
    const auto encoded = EncodeKey(key);
    if (!encoded) throw std::invalid_argument("no terminal sends a key of " + std::string(script));
    keys.push_back(*encoded);
  }
  return keys;
}

std::string KeyBytes(std::string_view script) {
  std::string bytes;
  for (const std::string& key : KeysOf(script)) bytes += key;
  return bytes;
}

// Nanoseconds on a CPU of every thread of the process.
uint64_t CpuNanoseconds(pid_t pid) {
  uint64_t total = 0;
  const fs::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code error;
  for (const auto& task : fs::directory_iterator(tasks, error)) {
    std::ifstream in(task.path() / "schedstat");
    uint64_t onCpu = 0;
    if (in >> onCpu) total += onCpu;
  }
  return total;
}

struct Output {
  std::size_t bytes = 0;
  int frames = 0;
  uint64_t firstFrameCpu = 0;  // the CPU figure once the first frame was out
};

// A program on a pseudo-terminal of its own.
class PtyProgram {
 public:
  PtyProgram(const std::vector<std::string>& argv, const fs::path& folder, bool fakeTime) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) throw std::runtime_error("forkpty failed");
    if (pid_ == 0) {
      if (chdir(folder.c_str()) != 0) _exit(126);
      setenv("TERM", "xterm-256color", 1);
      setenv("LANG", "C.UTF-8", 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      setenv("LESSHISTFILE", "-", 1);
      unsetenv("LESS");
      if (fakeTime) {
        setenv("LD_PRELOAD", FakeTimeLibrary, 1);
        setenv("FAKETIME", FakeNow, 1);
        setenv("FAKETIME_DONT_FAKE_MONOTONIC", "1", 1);
      }
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execvp(args[0], args.data());
      _exit(127);
    }
  }
  ~PtyProgram() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    close(master_);
  }
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  pid_t pid() const { return pid_; }

  void Type(const std::string& bytes) {
    if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
      throw std::runtime_error("the terminal took no key");
  }

  // Reads until nothing more comes for `quiet` (or the program ends).
  Output Settle(std::chrono::milliseconds quiet = Quiet) {
    Output out;
    auto silent = 0ms;
    while (silent < quiet) {
      pollfd input{master_, POLLIN, 0};
      if (poll(&input, 1, static_cast<int>(FrameGap / 1ms)) <= 0) {
        if (silent == 0ms && out.frames == 1) out.firstFrameCpu = CpuNanoseconds(pid_);
        silent += FrameGap;
        continue;
      }
      char buffer[65536];
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) break;  // the program ended
      if (silent > 0ms || out.frames == 0) ++out.frames;
      silent = 0ms;
      out.bytes += static_cast<std::size_t>(n);
      screen_.append(buffer, static_cast<std::size_t>(n));
      if (screen_.size() > 1 << 20) screen_.erase(0, screen_.size() - (1 << 19));
    }
    return out;
  }

  // Settles and tells whether the text has been shown since the last call.
  bool Shown(std::string_view text) {
    Settle();
    const bool shown = screen_.find(text) != std::string::npos;
    screen_.clear();
    return shown;
  }

 private:
  pid_t pid_ = -1;
  int master_ = -1;
  std::string screen_;
};

// One key of the table: typed after `setUp`, alternating with `back`, which
// brings the program back to where the key started (measured too when named).
struct KeyCase {
  std::string name;
  std::string net;  // "plain", "sort" or "clash"
  std::string setUp;
  std::string key;
  std::string back;
  std::string backName;  // empty: not reported
  std::chrono::milliseconds quiet = Quiet;
};

struct Figure {
  double cpuMicroseconds = 0;
  double firstFrameMicroseconds = 0;  // to the end of the first frame
  double bytes = 0;
  double frames = 0;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The samples of one key on one program.
struct Samples {
  std::vector<double> cpu, first, bytes, frames;

  // Types the key, waits for its output to settle and keeps what it cost.
  void Take(PtyProgram& program, const std::string& key, bool keep, std::chrono::milliseconds quiet) {
    const uint64_t before = CpuNanoseconds(program.pid());
    program.Type(key);
    const Output out = program.Settle(quiet);
    const uint64_t after = CpuNanoseconds(program.pid());
    if (!keep) return;
    cpu.push_back(static_cast<double>(after - before) / 1000.0);
    first.push_back(static_cast<double>((out.firstFrameCpu ? out.firstFrameCpu : after) - before) / 1000.0);
    bytes.push_back(static_cast<double>(out.bytes));
    frames.push_back(out.frames);
  }
  Figure Median() const { return {bench::Median(cpu), bench::Median(first), bench::Median(bytes), bench::Median(frames)}; }
};

void WriteNet(const fs::path& folder, const NetFiles& files) {
  fs::create_directories(folder);
  for (const auto& [name, lines] : files) {
    std::ofstream out(folder / name, std::ios::binary);
    for (const std::string& line : lines) out << line << "\r\n";
  }
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  return fields;
}

// The calls whose skeds the keys show: the big station, its neighbours in
// the index, the sort and clash pairs, and the
// partners of the big station's last two skeds by date (line entry steps
// between them, and the lower window shows the partner's skeds).
std::set<std::string> ShownCalls(const NetFiles& net) {
  std::set<std::string> calls = {std::string(Big), std::string(SortFirst), std::string(SortSecond),
                                 std::string(ClashCall)};
  // Roll Call steps through the index file in its order, round at its ends.
  const std::vector<std::string>& index = net[2].second;
  const auto big = static_cast<std::size_t>(std::find(index.begin(), index.end(), Big) - index.begin());
  calls.insert(index[(big + 1) % index.size()]);
  calls.insert(index[(big + index.size() - 1) % index.size()]);
  std::vector<std::tuple<int, int, int, std::string, std::string>> skeds;  // year, month, day, time, partner
  for (const std::string& line : net.front().second) {
    const auto f = Fields(line);
    if (f.size() < 5 || f[2].empty() || (f[0] != Big && f[1] != Big)) continue;
    const int month = std::stoi(f[2]);
    const int day = std::stoi(f[3]);
    const SkedHappened happened =
        f.size() > 7 && (!f[6].empty() || !f[7].empty()) ? SkedHappened::Passed : SkedHappened::NotYet;
    skeds.emplace_back(SkedYear(month, day, FakeToday, happened), month, day, f[4], f[0] == Big ? f[1] : f[0]);
  }
  std::sort(skeds.begin(), skeds.end());
  for (std::size_t i = skeds.size() >= 2 ? skeds.size() - 2 : 0; i < skeds.size(); ++i)
    calls.insert(std::get<4>(skeds[i]));
  return calls;
}

// The small twin: only the skeds of the shown calls; every other file the same.
NetFiles SmallTwin(NetFiles net, const std::set<std::string>& calls) {
  std::vector<std::string>& book = net.front().second;
  std::erase_if(book, [&](const std::string& line) {
    const auto f = Fields(line);
    return f.size() < 2 || (!calls.contains(f[0]) && !calls.contains(f[1]));
  });
  return net;
}

struct Nets {
  fs::path root;
  std::map<std::string, fs::path> big, small;
  std::size_t smallSkeds = 0;
};

Nets MakeNets(const fs::path& root) {
  Nets nets;
  nets.root = root;
  const std::pair<const char*, Extra> kinds[] = {
      {"plain", Extra::None}, {"sort", Extra::SortPair}, {"clash", Extra::ClashPair}};
  for (const auto& [name, extra] : kinds) {
    const NetFiles full = MakeNet(StoreCapacity, extra);
    const NetFiles twin = SmallTwin(full, ShownCalls(full));
    if (extra == Extra::None) nets.smallSkeds = twin.front().second.size();
    nets.big[name] = nets.root / "big" / name;
    nets.small[name] = nets.root / "small" / name;
    WriteNet(nets.big[name], full);
    WriteNet(nets.small[name], twin);
  }
  std::ofstream lines(nets.root / "lines.txt");
  for (int i = 1; i <= 5000; ++i) lines << "line " << i << " of the file that less steps through with j\n";
  return nets;
}

// Each key once the output of the one before has settled.
void TypeSlowly(PtyProgram& program, std::string_view script) {
  for (const std::string& key : KeysOf(script)) {
    program.Type(key);
    program.Settle();
  }
}

// A fresh program on the net, at its first screen.
std::unique_ptr<PtyProgram> StartNuv(const std::string& nuv, const fs::path& folder) {
  auto program = std::make_unique<PtyProgram>(std::vector<std::string>{nuv}, folder, true);
  if (!program->Shown("Roll Call>")) throw std::runtime_error("no first screen in " + folder.string());
  return program;
}

void PrintRow(const std::string& name, const Figure& big, const Figure& small, const Figure& less) {
  const double j = less.cpuMicroseconds;
  std::printf("%-30s %6.0f %7.0f %5.2fx %7.0f %5.2fx %6.0f %4.1f  %7.0f %5.2fx %6.0f  %5.2fx\n", name.c_str(), j,
              big.cpuMicroseconds, big.cpuMicroseconds / j, big.firstFrameMicroseconds, big.firstFrameMicroseconds / j,
              big.bytes, big.frames, small.cpuMicroseconds, small.cpuMicroseconds / j, small.bytes,
              big.cpuMicroseconds / small.cpuMicroseconds);
}

// Each key on both nets, and `less` j, in turn in every round, so that all
// three are measured under the same load of the machine.
void KeyTable(const std::string& nuv, const Nets& nets) {
  const std::string intoLineEntry = std::string(Big) + "<Enter><Up>";
  const std::vector<KeyCase> cases = {
      {"Up, Roll Call", "plain", "", "<Up>", "<Down>", "Down, Roll Call"},
      {"Up, Sort Call", "sort", "<F9><Up>", "<Up>", "<Down>", "Down, Sort Call"},
      {"Up, line entry", "plain", intoLineEntry, "<Up>", "<Down>", "Down, line entry"},
      {"Tab, no clash, line entry", "plain", std::string(Big) + "<Enter>", "<Tab>", "<S-Tab>", ""},
      // A sked typed between the clash call's two: the same two clashes in both books.
      {"Tab, two clashes, line entry", "clash", std::string(ClashCall) + "<Enter>SM5CLS<Tab>12<Tab>31<Tab>0300",
       "<Tab>", "<S-Tab>", "", QuietAfterChirp},
      {"Enter on a call", "plain", std::string(Big), "<Enter>", "<Esc>", ""},
      {"a character at the prompt", "plain", "", "K", "<Backspace>", "Backspace at the prompt"},
  };
  PtyProgram less({"less", (nets.root / "lines.txt").string()}, nets.root, false);
  less.Settle();
  const std::string j = "j";
  std::printf("CPU per key in µs, the median of %d; x: over `less` j measured in the same rounds\n", SampleCount);
  std::printf("%-30s %6s %7s %6s %7s %6s %6s %4s  %7s %6s %6s  %6s\n", "key (all panes on)", "less j", "5000",
              "x", "1st frm", "x", "bytes", "frm", "small", "x", "bytes", "5000/sm");
  for (const KeyCase& c : cases) {
    auto big = StartNuv(nuv, nets.big.at(c.net));
    auto small = StartNuv(nuv, nets.small.at(c.net));
    TypeSlowly(*big, c.setUp);
    TypeSlowly(*small, c.setUp);
    const std::string key = KeyBytes(c.key), back = KeyBytes(c.back);
    Samples lessJ, bigKey, bigBack, smallKey, smallBack;
    for (int round = 0; round < WarmUp + SampleCount; ++round) {
      const bool keep = round >= WarmUp;
      lessJ.Take(less, j, keep, Quiet);
      bigKey.Take(*big, key, keep, c.quiet);
      smallKey.Take(*small, key, keep, c.quiet);
      bigBack.Take(*big, back, keep, c.quiet);
      smallBack.Take(*small, back, keep, c.quiet);
    }
    PrintRow(c.name, bigKey.Median(), smallKey.Median(), lessJ.Median());
    if (!c.backName.empty()) PrintRow(c.backName, bigBack.Median(), smallBack.Median(), lessJ.Median());
  }
  std::printf("(1st frm: the CPU to the end of the first frame; small: the net of %zu skeds; 5000/sm: the same key\n"
              "on the same screen, 5000 skeds over the small net)\n\n",
              nets.smallSkeds);
}

// The floor of a start-up: a process started the same way that reads the
// net's files line by line, shows one line and waits.
int ReadLinesFloor(int argc, char** argv) {
  std::size_t bytes = 0;
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    for (std::string line; std::getline(in, line);) bytes += line.size();
  }
  std::printf("read %zu bytes\n", bytes);
  std::fflush(stdout);
  pause();
  return 0;
}

void StartUp(const std::string& nuv, const std::string& self, const Nets& nets) {
  std::vector<double> program, floor;
  std::vector<std::string> floorArgs = {self, "--read-lines"};
  for (const char* name : {"VHFSCHED.NUV", "DIR.NUV", "INDEX.NUV", "MYQSOS.NUV", "FREQ.NUV", "CONFIG.NUV"})
    floorArgs.push_back(name);
  for (int round = 0; round < 10; ++round) {
    {
      PtyProgram reader(floorArgs, nets.big.at("plain"), true);
      if (!reader.Shown("read ")) throw std::runtime_error("the floor read nothing");
      floor.push_back(static_cast<double>(CpuNanoseconds(reader.pid())) / 1000.0);
    }
    auto started = StartNuv(nuv, nets.big.at("plain"));
    program.push_back(static_cast<double>(CpuNanoseconds(started->pid())) / 1000.0);
  }
  const double p = Median(program), f = Median(floor);
  std::printf("start-up to the first screen, 5000 skeds: %.0f µs CPU; floor (the same files read line by line): "
              "%.0f µs; %.2fx the floor\n\n",
              p, f, p / f);
}

int CountLines(const fs::path& file, std::string_view text) {
  std::ifstream in(file);
  int count = 0;
  for (std::string line; std::getline(in, line);) count += line.find(text) != std::string::npos;
  return count;
}

// 20 keys with a pause of 200 ms after each settled output (about two keys a
// second), under strace.
void SystemCalls(const std::string& nuv, const Nets& nets) {
  struct Journey {
    const char* name;
    const char* net;
    std::string setUp;
    std::string key, back;
    std::chrono::milliseconds quiet = Quiet;
  } journeys[] = {
      {"Up/Down, Roll Call", "plain", "", "<Up>", "<Down>"},
      {"Up/Down, line entry", "plain", std::string(Big) + "<Enter><Up>", "<Up>", "<Down>"},
      {"Tab/Shift+Tab, no clash", "plain", std::string(Big) + "<Enter>", "<Tab>", "<S-Tab>"},
      {"Tab/Shift+Tab, two clashes", "clash", std::string(ClashCall) + "<Enter>SM5CLS<Tab>12<Tab>31<Tab>0300", "<Tab>",
       "<S-Tab>", QuietAfterChirp},
  };
  std::printf("under strace, 20 keys at a human pace (200 ms after each screen):\n");
  for (const Journey& journey : journeys) {
    const fs::path log = nets.root / "strace.txt";
    fs::remove(log);
    PtyProgram program({"strace", "-f", "-qq", "-e", "trace=ppoll,openat", "-o", log.string(), nuv},
                       nets.big.at(journey.net), true);
    if (!program.Shown("Roll Call>")) throw std::runtime_error("no first screen under strace");
    TypeSlowly(program, journey.setUp);
    std::this_thread::sleep_for(200ms);
    const int ppollBefore = CountLines(log, "ppoll(");
    const int meminfoBefore = CountLines(log, "/proc/meminfo");
    for (int i = 0; i < 10; ++i) {
      for (const std::string* key : {&journey.key, &journey.back}) {
        program.Type(KeyBytes(*key));
        program.Settle(journey.quiet);
        std::this_thread::sleep_for(200ms);
      }
    }
    const int ppolls = CountLines(log, "ppoll(") - ppollBefore;
    const int meminfo = CountLines(log, "/proc/meminfo") - meminfoBefore;
    std::printf("  %-28s %5.2f ppoll a key, %d opens of /proc/meminfo in all\n", journey.name, ppolls / 20.0,
                meminfo);
  }
}

}  // namespace
}  // namespace nuv::bench

int main(int argc, char** argv) {
  using namespace nuv::bench;
  if (argc >= 2 && std::string_view(argv[1]) == "--read-lines") return ReadLinesFloor(argc, argv);
  if (argc == 3 && std::string_view(argv[1]) == "--nets") {
    MakeNets(argv[2]);  // to look at the screens the keys are measured on
    return 0;
  }
  const std::string self = fs::canonical("/proc/self/exe").string();
  const std::string nuv = argc >= 2 ? fs::absolute(argv[1]).string() : (fs::path(self).parent_path() / "nuv").string();
  signal(SIGPIPE, SIG_IGN);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each row as it is measured
  char scratch[] = "/tmp/nuv-pty-bench.XXXXXX";
  if (!mkdtemp(scratch)) {
    std::perror("nuv_pty_bench: no scratch folder");
    return 1;
  }
  int status = 0;
  try {
    const Nets nets = MakeNets(scratch);
    KeyTable(nuv, nets);
    StartUp(nuv, self, nets);
    SystemCalls(nuv, nets);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "nuv_pty_bench: %s\n", error.what());
    status = 1;
  }
  fs::remove_all(scratch);
  return status;
}
