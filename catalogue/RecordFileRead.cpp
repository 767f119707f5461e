#include "catalogue/RecordFileRead.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>

#include "catalogue/JsonFile.h"

namespace starlume {
namespace {

// A file takes some tens of microseconds to read; starting a thread takes about as long as a
// file, so a thread is worth it only for a good number of files, and a few of them share the
// packaged records' hundred files well.
constexpr std::size_t kFilesPerThread = 8;
constexpr unsigned kMostThreads = 4;

unsigned ThreadsFor(std::size_t files) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t wanted = std::max<std::size_t>(1, files / kFilesPerThread);
    return static_cast<unsigned>(std::min<std::size_t>({wanted, cores, kMostThreads}));
}

} // namespace

RecordFileRead ReadRecordFile(const RecordFile& file) {
    RecordFileRead read;
    JsonFileResult json = ReadJsonFile(file.path);
    if (!json.document) {
        read.problems.push_back({file.relativePath, "", "", json.error});
        return read;
    }
    read.parsed = ReadRecordDocument(*json.document, file.relativePath, read.problems);
    return read;
}

std::vector<RecordFileRead> ReadRecordFiles(std::span<const RecordFile> files) {
    std::vector<RecordFileRead> reads(files.size());
    std::vector<std::exception_ptr> failures(files.size());
    std::atomic<std::size_t> next{0};
    // Each thread takes the next file not yet taken, so a slow file holds up only its own thread.
    const auto work = [&] {
        for (std::size_t i = next++; i < files.size(); i = next++) {
            try {
                reads[i] = ReadRecordFile(files[i]);
            } catch (...) {
                failures[i] = std::current_exception();
            }
        }
    };
    std::vector<std::thread> helpers;
    try {
        for (unsigned t = 1; t < ThreadsFor(files.size()); ++t) helpers.emplace_back(work);
    } catch (const std::system_error&) {
        // No more threads to be had: the ones started and this one read the rest.
    }
    work();
    for (std::thread& helper : helpers) helper.join();
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
    return reads;
}

} // namespace starlume
