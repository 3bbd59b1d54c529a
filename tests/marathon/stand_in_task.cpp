// A stand-in task program: notes where it ran and with how many arguments in "started.txt",
// and its whole environment, one variable a line, in "environment-<pid>.txt".
#include <cstdio>
#include <string>
#include <unistd.h>

extern char** environ;

int main(int argc, char**)
{
    const std::string pid = std::to_string(getpid());
    if (FILE* out = std::fopen(("environment-" + pid + ".txt").c_str(), "w")) {
        for (char** variable = environ; *variable; ++variable)
            std::fprintf(out, "%s\n", *variable);
        std::fclose(out);
    }
    char here[4096];
    if (!getcwd(here, sizeof here))
        return 1;
    // One write of one line, so two copies started at once never mix their lines.
    const std::string line = std::string(here) + " " + std::to_string(argc - 1) + "\n";
    if (FILE* started = std::fopen("started.txt", "a")) {
        std::fputs(line.c_str(), started);
        std::fclose(started);
    }
    return 0;
}
