/* Start-up figures: the terminal display's first prompt against dialog's first frame and a hello
 * world, a headless run that ends at once against a hello world, and the peak memory at the first
 * prompt against dialog's. Figures only; nothing here is a test.
 *
 * Every program is started with posix_spawn, all of them by turns in one batch (each turn in
 * another order), so that the machine's load falls on all alike. On an 80x30 pseudo-terminal the
 * time is that of the last byte of the first frame: the last byte before the output rests for
 * kRestMs (the program then waits for a key) or before the program ends. The peak memory (VmHWM)
 * is read then, and the run is ended by SIGTERM. Headless runs read and write /dev/null, timed from
 * the spawn to the end of the process. A ratio is the median of each turn's ratio.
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

/* Ends the run (SIGTERM, SIGKILL when it does not end in time), reading what it writes meanwhile. */
static void endRun(pid_t pid, int master) {
    kill(pid, SIGTERM);
    const double deadline = nowMs() + kEndMs;
    char buffer[65536];
    while (waitpid(pid, NULL, WNOHANG) == 0) {
        if (nowMs() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, NULL, 0);
            break;
        }
        struct pollfd ready = {.fd = master, .events = POLLIN};
        if (poll(&ready, 1, 10) > 0 && read(master, buffer, sizeof buffer) < 0 && errno != EINTR) usleep(1000);
    }
}

struct Figure {
    double ms;
    long peakKib;
};

static struct Figure onTerminal(char* const argv[]) {
    char slave[128];
    const int master = openTerminal(slave, sizeof slave);
    const double start = nowMs();
    const pid_t pid = spawnOn(slave, argv);
    struct Figure figure = {lastByteMs(master) - start, peakKib(pid)};
    endRun(pid, master);
    close(master);
    return figure;
}

static struct Figure toTheEnd(char* const argv[]) {
    const double start = nowMs();
    const pid_t pid = spawnOn("/dev/null", argv);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return (struct Figure){nowMs() - start, -1};
}

struct Program {
    const char* label;
    char* argv[6];
    struct Figure (*run)(char* const argv[]);
    struct Figure figures[kMostTurns];
};

enum { kTerminal, kDialog, kCxxOnTerminal, kStaticOnTerminal, kHeadless, kCxxToEnd, kStaticToEnd, kPrograms };

static int byValue(const void* a, const void* b) {
    const double x = *(const double*)a;
    const double y = *(const double*)b;
    return (x > y) - (x < y);
}

static double median(double* values, int count) {
    qsort(values, (size_t)count, sizeof *values, byValue);
    return count % 2 ? values[count / 2] : (values[count / 2 - 1] + values[count / 2]) / 2;
}

static double medianMs(const struct Program* p, int turns) {
    double values[kMostTurns];
    for (int i = 0; i < turns; ++i) values[i] = p->figures[i].ms;
    return median(values, turns);
}

static double medianPeakMib(const struct Program* p, int turns) {
    double values[kMostTurns];
    for (int i = 0; i < turns; ++i) values[i] = (double)p->figures[i].peakKib / 1024.0;
    return median(values, turns);
}

/* The median of each turn's ratio of the two programs' times (or peaks). */
static double medianRatio(const struct Program* a, const struct Program* b, int turns, int ofPeaks) {
    double values[kMostTurns];
    for (int i = 0; i < turns; ++i)
        values[i] = ofPeaks ? (double)a->figures[i].peakKib / (double)b->figures[i].peakKib
                            : a->figures[i].ms / b->figures[i].ms;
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

static void printFigures(const struct Program* p, int turns, int withDialog) {
    const struct Program* terminal = &p[kTerminal];
    printf("start-up, medians of %d turns of every program (ratios: medians of each turn's ratio)\n", turns);
    printf("on an 80x30 pseudo-terminal, start to the last byte of the first frame:\n");
    printf("  %-38s %7.2f ms", terminal->label, medianMs(terminal, turns));
    if (withDialog) printf("   %.2fx dialog (aim at most 1)", medianRatio(terminal, &p[kDialog], turns, 0));
    printf("   %.2fx C++ hello\n", medianRatio(terminal, &p[kCxxOnTerminal], turns, 0));
    for (int i = kDialog; i <= kStaticOnTerminal; ++i)
        if (i != kDialog || withDialog) printf("  %-38s %7.2f ms\n", p[i].label, medianMs(&p[i], turns));
    printf("reading and writing /dev/null, start to end:\n");
    printf("  %-38s %7.2f ms   %.2fx C++ hello (aim at most 1.3)\n", p[kHeadless].label, medianMs(&p[kHeadless], turns),
           medianRatio(&p[kHeadless], &p[kCxxToEnd], turns, 0));
    for (int i = kCxxToEnd; i <= kStaticToEnd; ++i) printf("  %-38s %7.2f ms\n", p[i].label, medianMs(&p[i], turns));
    printf("peak memory (VmHWM) at the first prompt:\n");
    printf("  %-38s %7.2f MiB", terminal->label, medianPeakMib(terminal, turns));
    if (withDialog) {
        printf("  %.2fx dialog (aim at most 1.2)\n", medianRatio(terminal, &p[kDialog], turns, 1));
        printf("  %-38s %7.2f MiB\n", p[kDialog].label, medianPeakMib(&p[kDialog], turns));
    } else {
        printf("\n");
    }
    if (!withDialog) printf("dialog is not installed (make bench installs it)\n");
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
        [kTerminal] = {"molvekan, first prompt", {NULL, "--display=terminal"}, onTerminal, {{0}}},
        [kDialog] = {"dialog --inputbox Breite 8 40", {"dialog", "--inputbox", "Breite", "8", "40"}, onTerminal, {{0}}},
        [kCxxOnTerminal] = {"C++ hello", {NULL}, onTerminal, {{0}}},
        [kStaticOnTerminal] = {"static hello", {NULL}, onTerminal, {{0}}},
        [kHeadless] = {"molvekan --display=headless", {NULL, "--display=headless"}, toTheEnd, {{0}}},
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
