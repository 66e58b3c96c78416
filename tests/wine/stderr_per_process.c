/* Preloaded (LD_PRELOAD) into every Wine process of a run, with
   STDERR_PER_PROCESS_DIR set: sends the process's standard error to
   <dir>/<pid>.err, which starts with the process id and its executable, so
   that a line glibc's heap check writes names the process that wrote it. What
   goes there no longer reaches the run's own output. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

__attribute__((constructor)) static void per_process_stderr(void) {
  const char *dir = getenv("STDERR_PER_PROCESS_DIR");
  if (!dir) return;
  char path[512];
  snprintf(path, sizeof path, "%s/%d.err", dir, (int)getpid());
  int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  char line[600];
  int n = readlink("/proc/self/exe", line, 300);
  if (n < 0) n = 0;
  line[n] = 0;
  dprintf(fd, "[pid %d exe %s]\n", (int)getpid(), line);
  dup3(fd, 2, 0);
  close(fd);
}
