// Extracting lumps from an archive into files: the walk over the lump heads
// hands each chosen lump to a few writer threads as soon as it is found.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "data/debug_log.h"
#include "data/lump_reader.h"
#include "data/lumps.h"
#include "platform/platform.h"

namespace {

// Creating many small files costs the file system far more than copying their
// bytes, and creations overlap well when each holds the folder's lock briefly.
struct ExtractJob {
  std::string path;
  int64_t offset = 0;  // from 0
  int64_t size = 0;
};

struct ExtractWork {
  int archive_fd = -1;
  std::string folder;
  std::mutex lock;
  std::condition_variable more;
  std::vector<ExtractJob> jobs;  // under the lock: grows while the walk goes on
  size_t next = 0;               // under the lock: the first job not yet taken
  bool walk_done = false;        // under the lock
  std::atomic<bool> stop{false};
  std::atomic<bool> unnamed_works{true};  // the folder's file system makes nameless files
  size_t failed_job = SIZE_MAX;  // under the lock: the first failing job (lowest index)
  std::string failed_path;
  bool failed_write = false;
};

constexpr size_t COPY_BUFFER = 1 << 20;
constexpr size_t MAX_WRITERS = 8;
constexpr size_t JOBS_PER_WRITER = 16;

bool filter_is_single(const std::string& filter) {
  return !filter.empty() && filter.find_first_of("*?") == std::string::npos;
}

// Copies one lump's bytes to an open file: 0 on success, 1 when writing
// failed, 2 when reading failed.
int copy_lump(int archive_fd, const ExtractJob& job, int out, std::vector<uint8_t>& buf) {
  // The buffer grows with the lumps: most are small, and a megabyte zeroed per
  // extraction would cost more than copying them.
  if (buf.size() < COPY_BUFFER && static_cast<int64_t>(buf.size()) < job.size)
    buf.resize(static_cast<size_t>(std::min<int64_t>(job.size, static_cast<int64_t>(COPY_BUFFER))));
  int64_t done = 0;
  while (done < job.size) {
    size_t want = static_cast<size_t>(std::min<int64_t>(job.size - done, static_cast<int64_t>(buf.size())));
    ssize_t got = ::pread(archive_fd, buf.data(), want, job.offset + done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return 2;
    if (!lump_write_all(out, buf.data(), static_cast<size_t>(got))) return 1;
    done += got;
  }
  return 0;
}

// Writes a lump into the file at its name, never through a link; a
// half-written file is removed. Results as copy_lump.
int extract_in_place(int archive_fd, const ExtractJob& job, std::vector<uint8_t>& buf) {
  int out = plat_open_write_nofollow(job.path, true);
  if (out < 0) return 1;
  int result = copy_lump(archive_fd, job, out, buf);
  if (::close(out) != 0 && result == 0) result = 1;
  if (result != 0) plat_remove_file(job.path);
  return result;
}

// Writes one lump as a file. A new file is written without a name and named
// when complete, so that a creation holds the folder's lock only while it is
// named. A name that is taken, or a file system without nameless files, is
// written in place.
int extract_job(ExtractWork& work, const ExtractJob& job, std::vector<uint8_t>& buf) {
  int out = work.unnamed_works.load() ? plat_open_unnamed_file(work.folder) : -1;
  if (out < 0) {
    work.unnamed_works.store(false);
    return extract_in_place(work.archive_fd, job, buf);
  }
  int result = copy_lump(work.archive_fd, job, out, buf);
  if (result == 0 && !plat_name_unnamed_file(out, job.path)) {
    if (errno != EEXIST) work.unnamed_works.store(false);
    result = -1;
  }
  if (::close(out) != 0 && result == 0) result = 1;
  return result == -1 ? extract_in_place(work.archive_fd, job, buf) : result;
}

void note_failure(ExtractWork& work, size_t index, const ExtractJob& job, int result) {
  std::lock_guard<std::mutex> g(work.lock);
  if (index < work.failed_job) {
    work.failed_job = index;
    work.failed_path = job.path;
    work.failed_write = result == 1;
  }
  work.stop.store(true);
}

// Takes jobs until the walk is over and none are left, or a job failed.
void extract_worker(ExtractWork& work) {
  std::vector<uint8_t> buf;
  for (;;) {
    ExtractJob job;
    size_t index;
    {
      std::unique_lock<std::mutex> g(work.lock);
      work.more.wait(g, [&] { return work.stop.load() || work.next < work.jobs.size() || work.walk_done; });
      if (work.stop.load() || work.next >= work.jobs.size()) return;
      index = work.next++;
      job = work.jobs[index];
    }
    int r = extract_job(work, job, buf);
    if (r != 0) note_failure(work, index, job, r);
  }
}

// The writers of one extraction; more join as the walk finds more jobs.
struct Writers {
  ExtractWork& work;
  std::vector<std::thread> threads;
  explicit Writers(ExtractWork& w) : work(w) {}
  ~Writers() { join(); }
  void grow(size_t jobs) {
    // The calling thread is the first writer, once the walk is done.
    if (threads.size() + 1 >= MAX_WRITERS || jobs < JOBS_PER_WRITER * (threads.size() + 2)) return;
    try {
      threads.emplace_back(extract_worker, std::ref(work));
    } catch (...) {
      // Fewer writers only make it slower.
    }
  }
  void join() {
    {
      std::lock_guard<std::mutex> g(work.lock);
      work.walk_done = true;
    }
    work.more.notify_all();
    for (std::thread& t : threads) t.join();
    threads.clear();
  }
};

}  // namespace

UnlumpResult unlump_matching(const std::string& archive, const std::string& filter, const std::string& folder) {
  ArchiveReader r(16384);  // heads only: the data is skipped
  if (!r.open(archive)) return UNLUMP_UNREADABLE;
  const std::string lfilter = plat_lower(filter);
  const bool single = filter_is_single(lfilter);
  ExtractWork work;
  work.archive_fd = r.fd();
  work.folder = folder;
  // A later lump of the same name replaces the earlier one's file: it takes the
  // earlier job's place while that is not taken, else it is written at the end.
  std::unordered_map<std::string, size_t> job_of_name;
  std::vector<ExtractJob> repeats;
  UnlumpResult walk = UNLUMP_OK;
  std::string name;
  int64_t size = 0;
  {
    Writers writers(work);
    while (!work.stop.load()) {
      LumpHeadResult h = read_lump_head(r, archive, name, size);
      if (h == LUMP_HEAD_CORRUPT) {
        walk = UNLUMP_CORRUPT;
        break;
      }
      if (h == LUMP_HEAD_END) {
        if (r.failed()) {
          debug("unlump_matching: could not read " + archive);
          walk = UNLUMP_UNREADABLE;
        }
        break;
      }
      if (wildcard_match(name, lfilter) == 1) {
        ExtractJob job{plat_path_join(folder, name), r.pos(), size};
        size_t count;
        {
          std::lock_guard<std::mutex> g(work.lock);
          auto [it, fresh] = job_of_name.emplace(name, work.jobs.size());
          if (fresh)
            work.jobs.push_back(std::move(job));
          else if (it->second >= work.next)
            work.jobs[it->second] = std::move(job);
          else
            repeats.push_back(std::move(job));
          count = work.jobs.size();
        }
        work.more.notify_one();
        writers.grow(count);
        if (single) break;
      }
      r.skip(size);  // the head check made sure the data is all there
    }
    // Lumps before a corrupt place are still extracted.
    {
      std::lock_guard<std::mutex> g(work.lock);
      work.walk_done = true;
    }
    extract_worker(work);
  }
  std::vector<uint8_t> buf;
  for (size_t k = 0; k < repeats.size() && !work.stop.load(); ++k) {
    int res = extract_job(work, repeats[k], buf);
    if (res != 0) note_failure(work, work.jobs.size() + k, repeats[k], res);
  }
  if (work.failed_job == SIZE_MAX) return walk;
  if (!work.failed_write) {
    debug("unlump_matching: could not read " + archive);
    return UNLUMP_UNREADABLE;
  }
  debug("unlump_matching: could not write " + work.failed_path);
  return UNLUMP_WRITE_FAILED;
}

UnlumpResult unlump_all(const std::string& archive, const std::string& folder) {
  return unlump_matching(archive, "", folder);
}
