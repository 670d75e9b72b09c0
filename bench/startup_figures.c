/* Start-up figures: the terminal display's first prompt against dialog's first frame and a hello
 * world, a headless run that ends at once against a hello world, and the peak memory at the first
 * prompt against dialog's. Figures only; nothing here is a test.
 *
 * Every program is started with posix_spawn, all of them by turns in one batch (each turn in
 * another order), so that the machine's load falls on all alike. On an 80x30 pseudo-terminal the
 * time is that of the last byte of the first frame: the last byte before the output rests for
 * kRestMs (the program then waits for a key) or before the program ends. The CPU time it had spent
 * by then (the scheduler's count) and its peak memory (VmHWM) are read then, and the run is ended
 * by SIGTERM. Headless runs read and write /dev/null, timed from the spawn to the end of the
 * process. A ratio is the median of each turn's ratio. The CPU times say what the programs cost
 * where the machine is busy with other work and the times are partly the scheduler's.
 *
 * Usage: startup_figures MOLVEKAN CXX_HELLO STATIC_HELLO [turns]   (dialog is taken from PATH)
 */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { kMostTurns = 1000, kDefaultTurns = 31, kLeastTurns = 25, kRestMs = 100, kEndMs = 3000 };

extern char** environ;

/* What the programs see: a terminal that shows 24-bit colour, a UTF-8 locale, no desktop. */
static char** childEnvironment(void) {
    static const char* const dropped[] = {
        "TERM=",    "COLORTERM=", "DISPLAY=", "WAYLAND_DISPLAY=", "MOLVEKAN_", "LINES=",
        "COLUMNS=", "LANG=",      "LC_ALL=",  "NO_COLOR=",        "DIALOG",    "NCURSES"};
    static const char* const added[] = {"TERM=xterm-256color", "COLORTERM=truecolor", "LANG=C.UTF-8"};
    size_t count = 0;
    while (environ[count] != NULL) ++count;
    char** kept = calloc(count + sizeof added / sizeof *added + 1, sizeof *kept);
    size_t used = 0;
    for (size_t i = 0; i < count; ++i) {
        int keep = 1;
        for (size_t d = 0; d < sizeof dropped / sizeof *dropped; ++d)
            if (strncmp(environ[i], dropped[d], strlen(dropped[d])) == 0) keep = 0;
        if (keep) kept[used++] = environ[i];
    }
    for (size_t a = 0; a < sizeof added / sizeof *added; ++a) kept[used++] = (char*)added[a];
    return kept;
}

static char** gEnvironment;

static double nowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

static void die(const char* what) {
    fprintf(stderr, "startup_figures: %s: %s\n", what, strerror(errno));
    exit(1);
}

/* A fresh pseudo-terminal of 80x30; its other side's name goes to `slave`. */
static int openTerminal(char* slave, size_t size) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 || ptsname_r(master, slave, size) != 0)
        die("cannot open a pseudo-terminal");
    const struct winsize size80x30 = {.ws_row = 30, .ws_col = 80};
    if (ioctl(master, TIOCSWINSZ, &size80x30) != 0) die("cannot size the pseudo-terminal");
    return master;
}

/* Starts argv in a session of its own with standard input, output and error on `path` (a
 * terminal, which then becomes its controlling terminal, or /dev/null). */
static pid_t spawnOn(const char* path, char* const argv[]) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, path, O_RDWR, 0);
    posix_spawn_file_actions_adddup2(&actions, 0, 1);
    posix_spawn_file_actions_adddup2(&actions, 0, 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, &attributes, argv, gEnvironment);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        errno = error;
        die(argv[0]);
    }
    return pid;
}

/* The process's peak resident set so far, in KiB; -1 once it has ended. */
static long peakKib(pid_t pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* status = fopen(path, "r");
    if (status == NULL) return -1;
    char line[256];
    long peak = -1;
    while (fgets(line, sizeof line, status) != NULL)
        if (strncmp(line, "VmHWM:", 6) == 0) peak = strtol(line + 6, NULL, 10);
    fclose(status);
    return peak;
}

/* Reads what the terminal shows until it rests or its other side is closed; returns the time of
 * the last byte. */
static double lastByteMs(int master) {
    char buffer[65536];
    double last = -1;
    for (;;) {
        struct pollfd ready = {.fd = master, .events = POLLIN};
        const int got = poll(&ready, 1, kRestMs);
        if (got == 0) return last;
        if (got < 0) {
            if (errno == EINTR) continue;
            return last;
        }
        const ssize_t bytes = read(master, buffer, sizeof buffer);
        if (bytes > 0) {
            last = nowMs();
        } else if (bytes < 0 && errno == EINTR) {
            continue;
        } else {
            return last; /* EIO: the program has closed the terminal */
        }
    }
}

/* The CPU time the process has spent so far (the scheduler's count, in nanoseconds), in ms; -1
 * once it has ended. */
static double cpuMsSoFar(pid_t pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/schedstat", (int)pid);
    FILE* stat = fopen(path, "r");
    if (stat == NULL) return -1;
    unsigned long long ns = 0;
    const int read = fscanf(stat, "%llu", &ns);
    fclose(stat);
    return read == 1 ? (double)ns / 1e6 : -1;
}

static double cpuMsOf(const struct rusage* usage) {
    return (double)(usage->ru_utime.tv_sec + usage->ru_stime.tv_sec) * 1e3 +
           (double)(usage->ru_utime.tv_usec + usage->ru_stime.tv_usec) / 1e3;
}

/* Waits for the end of the process; the CPU time it spent in all, in ms. */
static double reaped(pid_t pid, int options) {
    struct rusage usage;
    pid_t got;
    while ((got = wait4(pid, NULL, options, &usage)) < 0 && errno == EINTR) {
    }
    return got == pid ? cpuMsOf(&usage) : -1;
}

/* Ends the run (SIGTERM, SIGKILL when it does not end in time), reading what it writes meanwhile;
 * the CPU time it spent in all. */
static double endRun(pid_t pid, int master) {
    kill(pid, SIGTERM);
    const double deadline = nowMs() + kEndMs;
    char buffer[65536];
    for (;;) {
        const double cpu = reaped(pid, WNOHANG);
        if (cpu >= 0) return cpu;
        if (nowMs() > deadline) {
            kill(pid, SIGKILL);
            return reaped(pid, 0);
        }
        struct pollfd ready = {.fd = master, .events = POLLIN};
        if (poll(&ready, 1, 10) > 0 && read(master, buffer, sizeof buffer) < 0 && errno != EINTR) usleep(1000);
    }
}

/* One run's figures: the time (to the first frame's last byte, or to the end), the CPU time the
 * program had spent by then, and its peak memory at the first frame (MiB; 0 where not taken). */
struct Figure {
    double ms;
    double cpuMs;
    double peakMib;
};

static struct Figure onTerminal(char* const argv[]) {
    char slave[128];
    const int master = openTerminal(slave, sizeof slave);
    const double start = nowMs();
    const pid_t pid = spawnOn(slave, argv);
    struct Figure figure = {lastByteMs(master) - start, cpuMsSoFar(pid), (double)peakKib(pid) / 1024.0};
    const double cpuInAll = endRun(pid, master);
    if (figure.cpuMs < 0) figure.cpuMs = cpuInAll; /* it had ended with its frame (a hello world) */
    close(master);
    return figure;
}

static struct Figure toTheEnd(char* const argv[]) {
    const double start = nowMs();
    const pid_t pid = spawnOn("/dev/null", argv);
    const double cpu = reaped(pid, 0);
    return (struct Figure){nowMs() - start, cpu, 0};
}

struct Program {
    const char* label;
    char* argv[6];
    struct Figure (*run)(char* const argv[]);
    struct Figure figures[kMostTurns];
};

enum { kTerminal, kDialog, kCxxOnTerminal, kStaticOnTerminal, kHeadless, kCxxToEnd, kStaticToEnd, kPrograms };
enum Measure { kTime, kCpu, kPeak };

static double valueOf(const struct Figure* figure, enum Measure measure) {
    return measure == kTime ? figure->ms : measure == kCpu ? figure->cpuMs : figure->peakMib;
}

static int byValue(const void* a, const void* b) {
    const double x = *(const double*)a;
    const double y = *(const double*)b;
    return (x > y) - (x < y);
}

static double median(double* values, int count) {
    qsort(values, (size_t)count, sizeof *values, byValue);
    return count % 2 ? values[count / 2] : (values[count / 2 - 1] + values[count / 2]) / 2;
}

static double medianOf(const struct Program* p, int turns, enum Measure measure) {
    double values[kMostTurns];
    for (int i = 0; i < turns; ++i) values[i] = valueOf(&p->figures[i], measure);
    return median(values, turns);
}

/* The median of each turn's ratio of the two programs' figures. */
static double medianRatio(const struct Program* a, const struct Program* b, int turns, enum Measure measure) {
    double values[kMostTurns];
    for (int i = 0; i < turns; ++i) values[i] = valueOf(&a->figures[i], measure) / valueOf(&b->figures[i], measure);
    return median(values, turns);
}

static int onPath(const char* name) {
    const char* path = getenv("PATH");
    if (path == NULL) return 0;
    char* folders = strdup(path);
    int found = 0;
    for (char* folder = strtok(folders, ":"); folder != NULL && !found; folder = strtok(NULL, ":")) {
        char candidate[4096];
        snprintf(candidate, sizeof candidate, "%s/%s", folder, name);
        found = access(candidate, X_OK) == 0;
    }
    free(folders);
    return found;
}

/* A program's line: its median time and CPU time, and the ratios against the others named. */
static void printLine(const struct Program* p, int turns, const struct Program* against[], const char* aims[]) {
    printf("  %-30s %6.2f ms  CPU %5.2f ms", p->label, medianOf(p, turns, kTime), medianOf(p, turns, kCpu));
    for (int i = 0; against[i] != NULL; ++i)
        printf("  %.2fx %s%s", medianRatio(p, against[i], turns, kTime), against[i]->label, aims[i]);
    printf("\n");
}

/* Times taken on a machine that is busy with other work are the scheduler's as much as the
 * programs': said so, with the load. */
static void noteLoad(void) {
    double load = 0;
    FILE* loadavg = fopen("/proc/loadavg", "r");
    if (loadavg == NULL) return;
    const int read = fscanf(loadavg, "%lf", &load);
    fclose(loadavg);
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    if (read == 1 && cores > 0 && load > (double)cores / 2)
        printf("(the machine is busy: load %.1f on %ld cores; the times are less sure than the CPU times)\n", load,
               cores);
}

static void printFigures(const struct Program* p, int turns, int withDialog) {
    const struct Program* none[] = {NULL};
    const char* noAims[] = {NULL};
    printf("start-up, medians of %d turns of every program (ratios: medians of each turn's ratio)\n", turns);
    noteLoad();
    printf("on an 80x30 pseudo-terminal, start to the last byte of the first frame (dialog --inputbox Breite 8 40):\n");
    const struct Program* terminalAgainst[] = {withDialog ? &p[kDialog] : &p[kCxxOnTerminal],
                                               withDialog ? &p[kCxxOnTerminal] : NULL, NULL};
    const char* terminalAims[] = {withDialog ? " (aim at most 1)" : "", "", NULL};
    printLine(&p[kTerminal], turns, terminalAgainst, terminalAims);
    for (int i = kDialog; i <= kStaticOnTerminal; ++i)
        if (i != kDialog || withDialog) printLine(&p[i], turns, none, noAims);
    printf("reading and writing /dev/null, start to end:\n");
    const struct Program* headlessAgainst[] = {&p[kCxxToEnd], NULL};
    const char* headlessAims[] = {" (aim at most 1.3)", NULL};
    printLine(&p[kHeadless], turns, headlessAgainst, headlessAims);
    for (int i = kCxxToEnd; i <= kStaticToEnd; ++i) printLine(&p[i], turns, none, noAims);
    printf("peak memory (VmHWM) at the first prompt:\n");
    printf("  %-30s %6.2f MiB", p[kTerminal].label, medianOf(&p[kTerminal], turns, kPeak));
    if (withDialog) {
        printf("  %.2fx dialog (aim at most 1.2)\n", medianRatio(&p[kTerminal], &p[kDialog], turns, kPeak));
        printf("  %-30s %6.2f MiB\n", p[kDialog].label, medianOf(&p[kDialog], turns, kPeak));
    } else {
        printf("\ndialog is not installed (make bench installs it)\n");
    }
}

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: %s MOLVEKAN CXX_HELLO STATIC_HELLO [turns]\n", argv[0]);
        return 2;
    }
    const int turns = argc > 4 ? atoi(argv[4]) : kDefaultTurns;
    if (turns < kLeastTurns || turns > kMostTurns) {
        fprintf(stderr, "startup_figures: from %d to %d turns\n", kLeastTurns, kMostTurns);
        return 2;
    }
    gEnvironment = childEnvironment();
    static struct Program programs[kPrograms] = {
        [kTerminal] = {"molvekan", {NULL, "--display=terminal"}, onTerminal, {{0}}},
        [kDialog] = {"dialog", {"dialog", "--inputbox", "Breite", "8", "40"}, onTerminal, {{0}}},
        [kCxxOnTerminal] = {"C++ hello", {NULL}, onTerminal, {{0}}},
        [kStaticOnTerminal] = {"static hello", {NULL}, onTerminal, {{0}}},
        [kHeadless] = {"molvekan headless", {NULL, "--display=headless"}, toTheEnd, {{0}}},
        [kCxxToEnd] = {"C++ hello", {NULL}, toTheEnd, {{0}}},
        [kStaticToEnd] = {"static hello", {NULL}, toTheEnd, {{0}}},
    };
    programs[kTerminal].argv[0] = programs[kHeadless].argv[0] = argv[1];
    programs[kCxxOnTerminal].argv[0] = programs[kCxxToEnd].argv[0] = argv[2];
    programs[kStaticOnTerminal].argv[0] = programs[kStaticToEnd].argv[0] = argv[3];
    const int withDialog = onPath("dialog");
    for (int turn = 0; turn < turns; ++turn) {
        for (int k = 0; k < kPrograms; ++k) {
            const int i = (k + turn) % kPrograms;
            if (i == kDialog && !withDialog) continue;
            struct Program* p = &programs[i];
            p->figures[turn] = p->run(p->argv);
        }
    }
    printFigures(programs, turns, withDialog);
    return 0;
}
