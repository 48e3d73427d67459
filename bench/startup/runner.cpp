// Times the start-up probes in turns: the program, the bare window, the
// window with a label, the program again, and so on. Each run is timed from
// just before the process is started until the probe has seen its first
// paint through (wall time, on the monotonic clock); the probe reports that
// moment, its CPU time so far (user and system, all threads) and its peak
// resident memory on a pipe. The same figures up to the end of the process,
// as the system reports them to a waiting parent, are printed too: they are
// what GNU time sees, with the work that other threads still do after the
// paint and the system's teardown of the process. Each program run has a run of each baseline beside it,
// so the medians of those pairs' ratios hold when the machine's speed drifts
// under the load of other work.
//   startup-runner <pairs> <program probe> <bare probe> <label probe>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Figures {
  double wallMs = 0;
  double cpuMs = 0;
  double peakMiB = 0;
};

struct Run {
  Figures paint;  // up to the first paint and the round trip
  Figures exit;   // up to the end of the process
};

// The descriptor on which a probe reports.
constexpr int kReportFd = 3;

struct Probe {
  const char* name;
  const char* path;
  std::vector<Run> runs;
};

double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double Ms(const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; }

// Runs the probe once; its output goes nowhere unless `quiet` is false.
Run RunOnce(const Probe& p, bool quiet) {
  int ends[2];
  if (pipe(ends) != 0) {
    std::perror("pipe");
    std::exit(1);
  }
  // Both ends above the report descriptor, closed on exec; the child gets its
  // copy of the writing end as kReportFd.
  for (int& fd : ends) {
    const int high = fcntl(fd, F_DUPFD_CLOEXEC, 10);
    if (high < 0) {
      std::perror("fcntl");
      std::exit(1);
    }
    close(fd);
    fd = high;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], kReportFd);
  if (quiet) {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  }
  char* argv[] = {const_cast<char*>(p.path), nullptr};
  pid_t pid = 0;
  const double start = Now();
  const int err = posix_spawn(&pid, p.path, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(ends[1]);
  if (err != 0) {
    std::fprintf(stderr, "cannot start %s: %s\n", p.path, std::strerror(err));
    std::exit(1);
  }
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0) {
    if (errno != EINTR) {
      std::perror("wait4");
      std::exit(1);
    }
  }
  const double end = Now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    if (WIFEXITED(status))
      std::fprintf(stderr, "%s (%s) ended with exit status %d\n", p.name, p.path, WEXITSTATUS(status));
    else
      std::fprintf(stderr, "%s (%s) ended by signal %d\n", p.name, p.path, WTERMSIG(status));
    std::exit(1);
  }
  char text[128] = {};
  size_t got = 0;
  for (ssize_t n; got < sizeof text - 1 && (n = read(ends[0], text + got, sizeof text - 1 - got)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    got += size_t(n);
  }
  close(ends[0]);
  long long paintNs = 0, cpuUs = 0, peakKiB = 0;
  if (std::sscanf(text, "%lld %lld %lld", &paintNs, &cpuUs, &peakKiB) != 3) {
    std::fprintf(stderr, "%s (%s) ended without reporting its first paint\n", p.name, p.path);
    std::exit(1);
  }
  Run run;
  run.paint = {double(paintNs) / 1e6 - start, double(cpuUs) / 1e3, double(peakKiB) / 1024.0};
  run.exit = {end - start, Ms(usage.ru_utime) + Ms(usage.ru_stime), double(usage.ru_maxrss) / 1024.0};
  return run;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void Print(const std::vector<Probe>& probes, Figures Run::*part) {
  auto runs = [&](const Probe& p) {
    std::vector<Figures> v;
    for (const Run& r : p.runs) v.push_back(r.*part);
    return v;
  };
  auto median = [](const std::vector<Figures>& v, double Figures::*field) {
    std::vector<double> x;
    for (const Figures& f : v) x.push_back(f.*field);
    return Median(x);
  };
  // The median over the pairs of `of(program run, baseline run)`.
  auto pairs = [](const std::vector<Figures>& a, const std::vector<Figures>& b, double (*of)(double, double),
                  double Figures::*field) {
    std::vector<double> x;
    for (size_t i = 0; i < a.size(); ++i) x.push_back(of(a[i].*field, b[i].*field));
    return Median(x);
  };
  auto ratio = [](double p, double b) { return p / b; };
  auto difference = [](double p, double b) { return p - b; };

  std::printf("  medians                wall ms     CPU ms   peak RSS MiB\n");
  for (const Probe& p : probes) {
    const auto v = runs(p);
    std::printf("    %-20s %9.1f  %9.1f  %9.1f\n", p.name, median(v, &Figures::wallMs),
                median(v, &Figures::cpuMs), median(v, &Figures::peakMiB));
  }
  std::printf("  program against each, medians of the paired runs' ratios (and differences)\n");
  const auto program = runs(probes[0]);
  for (size_t b = 1; b < probes.size(); ++b) {
    const auto base = runs(probes[b]);
    std::printf(
        "    %-20s wall %.2f x (%+.1f ms)   CPU %.2f x (%+.1f ms)   peak RSS %.2f x (%+.1f MiB)\n",
        probes[b].name, pairs(program, base, ratio, &Figures::wallMs),
        pairs(program, base, difference, &Figures::wallMs), pairs(program, base, ratio, &Figures::cpuMs),
        pairs(program, base, difference, &Figures::cpuMs), pairs(program, base, ratio, &Figures::peakMiB),
        pairs(program, base, difference, &Figures::peakMiB));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 || std::atoi(argv[1]) < 1) {
    std::fprintf(stderr, "usage: startup-runner <pairs> <program probe> <bare probe> <label probe>\n");
    return 2;
  }
  const int pairs = std::atoi(argv[1]);
  setenv("STARTUP_PROBE_REPORT_FD", std::to_string(kReportFd).c_str(), 1);
  std::vector<Probe> probes{
      {"program", argv[2], {}}, {"bare window", argv[3], {}}, {"window with a label", argv[4], {}}};

  // One untimed run of each first: the files are read from disk once, and a
  // probe that cannot start shows why.
  for (const Probe& p : probes) RunOnce(p, false);
  for (int i = 0; i < pairs; ++i) {
    for (Probe& p : probes) p.runs.push_back(RunOnce(p, true));
  }

  std::printf(
      "Measures: process start to first paint of the window and an X round trip; wall, CPU, peak RSS; %d "
      "paired runs\n",
      pairs);
  Print(probes, &Run::paint);
  std::printf(
      "\nThe same up to the end of each process, as GNU time sees it (with the work other threads still do "
      "after the paint and the system's teardown of the process)\n");
  Print(probes, &Run::exit);
  return 0;
}
