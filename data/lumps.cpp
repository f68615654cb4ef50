// Extracting lumps from an archive, the match test, and the wildcard rule.
#include "data/lumps.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "data/debug_log.h"
#include "data/lump_reader.h"
#include "platform/platform.h"

int wildcard_match(const std::string& name, const std::string& pattern) {
  if (pattern.empty()) return 1;
  const size_t nl = name.size(), pl = pattern.size();
  size_t s = 0, w = 0;
  while (s < nl && w < pl && pattern[w] != '*') {
    if (pattern[w] != name[s] && pattern[w] != '?') return 0;
    ++s;
    ++w;
  }
  if (w >= pl && s < nl) return 0;
  size_t rs = 0, rw = 0;
  while (s < nl) {
    if (w >= pl) {
      s = rs + 1;
      rs = s;
      w = rw;
    } else if (pattern[w] == '*') {
      ++w;
      if (w >= pl) return 1;
      // A star followed by more pattern takes at least one character.
      ++s;
      rw = w;
      rs = s;
    } else if (pattern[w] == name[s] || pattern[w] == '?') {
      ++s;
      ++w;
    } else {
      w = rw;
      s = rs + 1;
      rs = s;
    }
  }
  while (w < pl && pattern[w] == '*') ++w;
  return w >= pl ? 1 : 0;
}

static bool filter_is_single(const std::string& filter) {
  return !filter.empty() && filter.find_first_of("*?") == std::string::npos;
}

// Extraction first walks the lump heads (skipping the data), then writes the
// chosen lumps with a few threads: creating many small files costs the file
// system far more than copying their bytes, and creations overlap well.
struct ExtractJob {
  std::string path;
  int64_t offset = 0;  // from 0
  int64_t size = 0;
};

struct ExtractWork {
  const std::vector<ExtractJob>* jobs = nullptr;
  int archive_fd = -1;
  std::atomic<size_t> next{0};
  std::atomic<bool> stop{false};
  std::mutex lock;
  size_t failed_job = SIZE_MAX;  // the first failing job (lowest index)
  bool failed_write = false;
};

static constexpr size_t COPY_BUFFER = 1 << 20;
static constexpr int MAX_WRITERS = 4;
static constexpr size_t JOBS_PER_WRITER = 16;

// Writes one lump as a file, never through a link; a half-written file is
// removed. 0 on success, 1 when writing failed, 2 when reading failed.
static int extract_job(int archive_fd, const ExtractJob& job, std::vector<uint8_t>& buf) {
  int out = plat_open_write_nofollow(job.path, true);
  if (out < 0) return 1;
  int result = 0;
  int64_t done = 0;
  while (result == 0 && done < job.size) {
    size_t want = static_cast<size_t>(std::min<int64_t>(job.size - done, static_cast<int64_t>(buf.size())));
    ssize_t got = ::pread(archive_fd, buf.data(), want, job.offset + done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      result = 2;
    } else if (!lump_write_all(out, buf.data(), static_cast<size_t>(got))) {
      result = 1;
    } else {
      done += got;
    }
  }
  if (::close(out) != 0 && result == 0) result = 1;
  if (result != 0) plat_remove_file(job.path);
  return result;
}

static void extract_worker(ExtractWork& work) {
  std::vector<uint8_t> buf(COPY_BUFFER);
  const std::vector<ExtractJob>& jobs = *work.jobs;
  while (!work.stop.load()) {
    size_t i = work.next.fetch_add(1);
    if (i >= jobs.size()) return;
    int r = extract_job(work.archive_fd, jobs[i], buf);
    if (r != 0) {
      std::lock_guard<std::mutex> g(work.lock);
      if (i < work.failed_job) {
        work.failed_job = i;
        work.failed_write = r == 1;
      }
      work.stop.store(true);
    }
  }
}

static UnlumpResult extract_jobs(int archive_fd, const std::string& archive, const std::vector<ExtractJob>& jobs) {
  ExtractWork work;
  work.jobs = &jobs;
  work.archive_fd = archive_fd;
  size_t writers = std::min<size_t>(MAX_WRITERS, jobs.size() / JOBS_PER_WRITER);
  std::vector<std::thread> threads;
  try {
    for (size_t t = 1; t < writers; ++t) threads.emplace_back(extract_worker, std::ref(work));
  } catch (...) {
    // Fewer writers only make it slower; the calling thread always takes part.
  }
  extract_worker(work);
  for (std::thread& t : threads) t.join();
  if (work.failed_job == SIZE_MAX) return UNLUMP_OK;
  if (!work.failed_write) {
    debug("unlump_matching: could not read " + archive);
    return UNLUMP_UNREADABLE;
  }
  debug("unlump_matching: could not write " + jobs[work.failed_job].path);
  return UNLUMP_WRITE_FAILED;
}

UnlumpResult unlump_matching(const std::string& archive, const std::string& filter, const std::string& folder) {
  ArchiveReader r(16384);  // heads only: the data is skipped
  if (!r.open(archive)) return UNLUMP_UNREADABLE;
  const std::string lfilter = plat_lower(filter);
  const bool single = filter_is_single(lfilter);
  std::vector<ExtractJob> jobs;
  std::unordered_map<std::string, size_t> job_of_name;
  UnlumpResult walk = UNLUMP_OK;
  std::string name;
  int64_t size = 0;
  for (;;) {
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
      // A later lump of the same name replaces the earlier one's file.
      ExtractJob job{plat_path_join(folder, name), r.pos(), size};
      auto [it, fresh] = job_of_name.emplace(name, jobs.size());
      if (fresh)
        jobs.push_back(std::move(job));
      else
        jobs[it->second] = std::move(job);
      if (single) break;
    }
    r.skip(size);  // the head check made sure the data is all there
  }
  // Lumps before a corrupt place are still extracted.
  UnlumpResult written = extract_jobs(r.fd(), archive, jobs);
  return written != UNLUMP_OK ? written : walk;
}

UnlumpResult unlump_all(const std::string& archive, const std::string& folder) {
  return unlump_matching(archive, "", folder);
}

int lumpfile_has_match(const std::string& archive, const std::string& filter) {
  ArchiveReader r(16384);
  if (!r.open(archive)) return 0;
  const std::string lfilter = plat_lower(filter);
  std::string name;
  int64_t size = 0;
  while (read_lump_head(r, archive, name, size) == LUMP_HEAD_OK) {
    if (wildcard_match(name, lfilter) == 1) return -1;
    r.skip(size);
  }
  return 0;
}
