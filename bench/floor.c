/* The floor the whole-process benchmarks are measured against: the least a
 * process must do to read a data file and save it back durably, written in
 * plain C so that no language run time is counted. It reads FILE whole
 * (open, read, close), writes it to a temporary file beside it (open, write,
 * fsync, close), renames that over FILE and syncs the folder.
 *   floor FILE             exit 0 when all of it succeeded
 *   floor FILE SIZE OUT    reads FILE the same way, then writes SIZE bytes
 *                          (FILE's, over again) durably as OUT instead: the
 *                          floor of a report whose output is SIZE bytes */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static char buffer[1 << 20];

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) return 2;
    const char* path = argv[1];
    int fd = open(path, O_RDONLY);
    if (fd < 0) return 1;
    size_t size = 0;
    for (;;) {
        ssize_t n = read(fd, buffer + size, sizeof buffer - size);
        if (n < 0) return 1;
        if (n == 0) break;
        size += (size_t)n;
        if (size == sizeof buffer) return 1;
    }
    close(fd);
    if (size == 0) return 1;

    /* What is written, and where. */
    size_t out_size = size;
    if (argc == 4) {
        char* end = NULL;
        out_size = (size_t)strtoull(argv[2], &end, 10);
        if (*argv[2] == '\0' || *end != '\0') return 2;
        path = argv[3];
    }

    char temp[4096];
    const char* slash = strrchr(path, '/');
    size_t dir_len = slash ? (size_t)(slash - path) : 0;
    if (snprintf(temp, sizeof temp, "%s.floor-tmp", path) >= (int)sizeof temp) return 1;
    fd = open(temp, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return 1;
    for (size_t done = 0; done < out_size;) {
        size_t at = done % size, chunk = size - at;
        if (chunk > out_size - done) chunk = out_size - done;
        ssize_t n = write(fd, buffer + at, chunk);
        if (n <= 0) return 1;
        done += (size_t)n;
    }
    if (fsync(fd) != 0 || close(fd) != 0) return 1;
    if (rename(temp, path) != 0) return 1;

    char dir[4096] = ".";
    if (slash) {
        if (dir_len == 0) dir_len = 1; /* the root */
        if (dir_len >= sizeof dir) return 1;
        memcpy(dir, path, dir_len);
        dir[dir_len] = '\0';
    }
    int dfd = open(dir, O_RDONLY | O_DIRECTORY);
    if (dfd < 0) return 1;
    int rc = fsync(dfd);
    close(dfd);
    return rc == 0 ? 0 : 1;
}
