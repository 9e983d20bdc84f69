#include "RunProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

namespace kelvane::test {

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
    std::optional<std::uint64_t> fileSizeLimit, const std::string& workingDir)
{
    return runProgram(program, args, RunOptions{fileSizeLimit, workingDir, StandardOutput::Collected});
}

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args, const RunOptions& options)
{
    int outPipe[2], errPipe[2];
    if (::pipe(outPipe) != 0 || ::pipe(errPipe) != 0)
        throw std::runtime_error("pipe failed");
    const StandardOutput output = options.standardOutput;
    if (output != StandardOutput::Collected) {
        // Closed before the start, so that no write can ever find a reader.
        ::close(outPipe[0]);
        outPipe[0] = -1;
    }

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        // As a shell starts it, whatever the test program does with SIGPIPE.
        std::signal(SIGPIPE, SIG_DFL);
        // Everything is opened before any stream is closed, so that nothing opened
        // here can take the number of a stream that is meant to stay closed.
        const int devNull = ::open("/dev/null", O_RDONLY);
        const int fullDevice = output == StandardOutput::FullDevice ? ::open("/dev/full", O_WRONLY) : -1;
        ::dup2(devNull, STDIN_FILENO);
        if (output == StandardOutput::FullDevice)
            ::dup2(fullDevice, STDOUT_FILENO);
        else if (output != StandardOutput::Closed)
            ::dup2(outPipe[1], STDOUT_FILENO);
        ::dup2(errPipe[1], STDERR_FILENO);
        // The program gets its three streams and nothing else: neither the files
        // opened here nor any the test program holds open without close-on-exec.
        if (::close_range(STDERR_FILENO + 1, ~0U, 0) != 0) {
            const long openMax = ::sysconf(_SC_OPEN_MAX);
            for (long fd = STDERR_FILENO + 1; fd < openMax; ++fd)
                ::close(static_cast<int>(fd));
        }
        if (options.standardInputClosed)
            ::close(STDIN_FILENO);
        if (output == StandardOutput::Closed)
            ::close(STDOUT_FILENO);
        if (!options.workingDir.empty() && ::chdir(options.workingDir.c_str()) != 0)
            ::_exit(126);
        if (options.fileSizeLimit) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{*options.fileSizeLimit, *options.fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);

    ProgramResult result{-1, {}, {}};
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = outPipe[0] >= 0 ? 2 : 1;
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0)
            break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buffer[4096];
            const ssize_t count = ::read(fds[i].fd, buffer, sizeof buffer);
            if (count > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(count));
            } else {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace kelvane::test
