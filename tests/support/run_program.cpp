// Commands and the built program: see run_program.h.
#include "support/run_program.h"

#include <cstdio>

#include <sys/wait.h>

// Output is read to its end before pclose waits for the shell; if popen fails, the default status
// of -1 is returned.
command_result run_command(const std::string& cmd) {
    command_result r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        r.out.append(buf, n);
    const int st = pclose(p);
    r.status = st != -1 && WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// env is joined directly to the quoted program path, so a nonempty one must end in a space; dir
// must contain no single quote.
int run_headless(const std::filesystem::path& dir, const std::string& args,
                 const std::string& env) {
    return run_command("cd '" + dir.string() + "' && " + env +
                       "'" PHASELAB_BINARY "' --headless --data '" PHASELAB_DATA_DIR "' " + args +
                       " > log.txt 2>&1")
        .status;
}
