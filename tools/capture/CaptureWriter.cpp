/*
 * Moves PNG encoding and disk writes to one worker thread and brings the outcomes back to the
 * frame thread. Submit queues a job and wakes the worker, Run takes jobs in order and stores
 * outcomes in `finished`, and Poll swaps that list out, logs it and raises the event. The queue,
 * the pending counts, the outcomes and the busy flag are shared under one mutex, which is released
 * during a write and while listeners run. The state belongs to the engine context, and its
 * destructor drains the queue before it goes.
 */
#include "tools/capture/CaptureWriter.h"

#include "platform/base/Context.h"
#include "platform/base/Log.h"
#include "platform/prefs/PrefsFileSystem.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/FrameLoop.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace Kiln
{
using namespace Anvil;

namespace
{
// Jobs with the same batch number belong to one save and fail together.
struct CaptureJob
{
    std::string path;
    std::shared_ptr<const Texture2D> image;
    std::uint64_t batch = 0;
};

struct CaptureOutcome
{
    CaptureWriter::Result result;
    std::shared_ptr<const Texture2D> image; // released on the frame thread
};

// Encodes and writes one capture; every failure is named with the step and the file.
CaptureWriter::Result WriteCapture(PrefsFileSystem& aFs, const CaptureJob& aJob)
{
    const auto started = std::chrono::steady_clock::now();
    CaptureWriter::Result r;
    r.path = aJob.path;
    // Closes every path out of the write, so failures carry a duration as well.
    const auto done = [&](std::string aError, bool aWritten)
    {
        r.error = std::move(aError);
        r.written = aWritten;
        r.milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        return r;
    };
    const std::vector<std::uint8_t> png = aJob.image->EncodeToPNG();
    if (png.empty()) return done("the image could not be encoded as PNG", false);
    const std::string folder = std::filesystem::path(aJob.path).parent_path().string();
    if (const FsStatus s = aFs.CreateDirectories(folder); !s.Ok())
        return done("cannot make the folder " + folder + ": " + s.Message(), false);
    // Writing beside the target keeps both names in one folder, so the rename replaces the old
    // capture in one step and a reader never meets half a file.
    const std::string temp = aJob.path + ".tmp";
    PrefsFileSystem::Handle file = -1;
    if (const FsStatus s = aFs.OpenForWrite(temp, file); !s.Ok())
        return done("cannot open " + temp + ": " + s.Message(), false);
    // Used once the temporary file is open: it closes the handle if still held and removes the
    // file, leaving the target alone.
    const auto fail = [&](const char* aStep, const FsStatus& aStatus)
    {
        if (file >= 0) aFs.Close(file);
        aFs.Remove(temp);
        return done(std::string(aStep) + " " + temp + " failed: " + aStatus.Message(), false);
    };
    if (const FsStatus s =
            aFs.Write(file, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
        !s.Ok())
        return fail("writing", s);
    // The data has to reach the disk before the rename, or a power cut could leave the new name on
    // an incomplete file.
    if (const FsStatus s = aFs.Sync(file); !s.Ok()) return fail("syncing", s);
    const FsStatus closed = aFs.Close(file);
    // The handle is given up even when closing failed, so `fail` does not close it a second time.
    file = -1;
    if (!closed.Ok()) return fail("closing", closed);
    if (const FsStatus s = aFs.Rename(temp, aJob.path); !s.Ok()) return fail("renaming", s);
    // The new file is already in place here, so this counts as written and carries its error only
    // as a warning.
    if (const FsStatus s = aFs.SyncDir(folder); !s.Ok())
        return done("written, but the folder could not be synced: " + s.Message(), true);
    return done({}, true);
}

struct CaptureWriterState
{
    std::mutex mutex;
    std::condition_variable wake; // the worker: a job or the end
    std::condition_variable idle; // Flush: the queue ran dry
    std::deque<CaptureJob> queue;
    std::vector<CaptureOutcome> finished;
    std::map<std::string, int> pending; // path -> jobs queued or in hand
    std::uint64_t failedBatch = 0;      // the last batch that failed; its later files are skipped
    bool busy = false;
    bool stop = false;
    std::shared_ptr<PrefsFileSystem> fileSystem;
    std::thread worker;
    std::uint64_t nextBatch = 0;
    // Expires when the frame loop drops the stage that holds the guard, which tells Submit to add
    // the stage again.
    std::weak_ptr<int> pollInstalled;
    Event<const CaptureWriter::Result&> eventWritten;

    // The stop flag is set under the mutex so that the worker cannot miss it between its test and
    // its sleep. After the join no other thread touches `finished`, so it is read without the
    // lock.
    ~CaptureWriterState()
    {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        wake.notify_all();
        if (worker.joinable()) worker.join();
        // What the run did not get to report is still said.
        for (const CaptureOutcome& o : finished)
            if (!o.result.written)
                Log::Error("Capture ► " + o.result.path + " was not written: " + o.result.error);
    }

    void Run()
    {
        std::unique_lock lock(mutex);
        for (;;)
        {
            // The queue is tested after waking, not the stop flag, so jobs still waiting at
            // shutdown are written before the thread ends.
            wake.wait(lock, [this] { return stop || !queue.empty(); });
            if (queue.empty()) return; // stopping, and nothing left to write
            CaptureJob job = std::move(queue.front());
            queue.pop_front();
            busy = true;
            // Zero means no batch has failed; NewBatch starts at 1. If the second of three files
            // in batch 3 fails, the third is skipped, while batch 4 is written as usual.
            const bool skip = job.batch == failedBatch && failedBatch != 0;
            // The job holds its own reference, so SetFileSystem can swap the file system during a
            // write without pulling it away.
            const std::shared_ptr<PrefsFileSystem> fs = fileSystem ? fileSystem : PosixFileSystem::Default();
            lock.unlock();
            CaptureWriter::Result r;
            if (skip)
            {
                r.path = job.path;
                r.error = "not written: an earlier file of the same save could not be written";
            }
            else
                r = WriteCapture(*fs, job);
            lock.lock();
            if (!r.written && !skip) failedBatch = job.batch;
            // A path submitted twice counts 2 and stays pending until both jobs are done. The
            // entry is erased at zero because IsPending only asks whether the key exists.
            if (--pending[job.path] <= 0) pending.erase(job.path);
            finished.push_back({std::move(r), std::move(job.image)});
            busy = false;
            if (queue.empty()) idle.notify_all();
        }
    }
};

CaptureWriterState& CaptureWriterGlobals()
{
    return Context::Current().Get<CaptureWriterState>();
}

// Written with an error text is a warning, not written is an error, and a plain success logs
// nothing.
void Report(const CaptureWriter::Result& aResult)
{
    if (!aResult.written)
        Log::Error("Capture ► " + aResult.path + " was not written (" + aResult.error +
                   "); the earlier capture is kept");
    else if (!aResult.error.empty())
        Log::Warning("Capture ► " + aResult.path + ": " + aResult.error);
}
} // namespace

std::uint64_t CaptureWriter::NewBatch()
{
    return ++CaptureWriterGlobals().nextBatch;
}

void CaptureWriter::Submit(std::string aPath, std::shared_ptr<const Texture2D> aImage, std::uint64_t aBatch)
{
    CaptureWriterState& s = CaptureWriterGlobals();
    if (s.pollInstalled.expired())
    {
        auto guard = std::make_shared<int>(0);
        s.pollInstalled = guard;
        FrameLoop::AddStage(
            FrameStage::EndOfFrame, [guard](float) { Poll(); }, "Capture");
    }
    {
        std::lock_guard lock(s.mutex);
        // Counted before the path is moved into the job, and under the same lock as the push, so
        // IsPending and the queue agree.
        ++s.pending[aPath];
        s.queue.push_back({std::move(aPath), std::move(aImage), aBatch});
        // The thread starts with the first job, so a run that captures nothing has no worker.
        if (!s.worker.joinable()) s.worker = std::thread([&s] { s.Run(); });
    }
    s.wake.notify_one();
}

bool CaptureWriter::IsPending(const std::string& aPath)
{
    CaptureWriterState& s = CaptureWriterGlobals();
    std::lock_guard lock(s.mutex);
    return s.pending.contains(aPath);
}

void CaptureWriter::Flush()
{
    CaptureWriterState& s = CaptureWriterGlobals();
    {
        std::unique_lock lock(s.mutex);
        // An empty queue is not enough, as the last job may still be in the worker's hands; `busy`
        // covers that.
        s.idle.wait(lock, [&s] { return s.queue.empty() && !s.busy; });
    }
    Poll();
}

void CaptureWriter::Poll()
{
    CaptureWriterState& s = CaptureWriterGlobals();
    std::vector<CaptureOutcome> done;
    {
        std::lock_guard lock(s.mutex);
        // Swapping keeps the lock short and lets a listener call Submit or IsPending, which take
        // the same mutex and would otherwise deadlock.
        done.swap(s.finished);
    }
    for (const CaptureOutcome& o : done)
    {
        Report(o.result);
        s.eventWritten.Raise(o.result);
    }
}

Event<const CaptureWriter::Result&>& CaptureWriter::EventWritten()
{
    return CaptureWriterGlobals().eventWritten;
}

void CaptureWriter::SetFileSystem(std::shared_ptr<PrefsFileSystem> aFileSystem)
{
    CaptureWriterState& s = CaptureWriterGlobals();
    std::lock_guard lock(s.mutex);
    s.fileSystem = std::move(aFileSystem);
}
} // namespace Kiln
