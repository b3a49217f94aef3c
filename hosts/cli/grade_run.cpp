/*
 * Grades a list of pictures with a few workers that draw indexes from one shared counter, so no
 * picture is taken twice. The workers share one thread pool for the grading itself and hand over
 * their results under a lock.
 */
#include "hosts/cli/grade_run.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <new>
#include <thread>

namespace cli {

void runGrade(const std::vector<PlannedPicture>& pictures, const GradeSettings& settings, int threads,
              const std::function<void(const GradeResult&)>& report) {
  engine::ThreadPool pool(threads);
  // With 8 threads, 2 pictures give 2 workers and 10 give 3; an empty list still gives one, which
  // finds nothing to do.
  const int workers =
      std::clamp(std::min(pool.threadCount(), kPicturesAtOnce), 1, std::max(1, static_cast<int>(pictures.size())));
  std::atomic<std::size_t> next{0};
  std::mutex reporting;
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < pictures.size();) {
      GradeResult result;
      try {
        result = gradeOnePicture(pictures[i], settings, pool);
      } catch (const std::bad_alloc&) {
        result = {GradeResult::Outcome::Failed, pictures[i].source + ": out of memory"};
      } catch (const std::exception& error) {
        // One picture's trouble must not end the run, nor a worker thread.
        result = {GradeResult::Outcome::Failed, pictures[i].source + ": " + error.what()};
      }
      std::lock_guard lock(reporting);
      report(result);
    }
  };
  // Declared last, so the helpers are joined before the counter, the lock and the pool they use
  // are destroyed.
  std::vector<std::jthread> helpers;
  for (int i = 1; i < workers; ++i) helpers.emplace_back(work);
  work();
}

}  // namespace cli
