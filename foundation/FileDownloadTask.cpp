// The download task over the HTTPS client's asynchronous read.
#include "foundation/FileDownloadTask.h"

#include <vector>

#include "foundation/FileHelper.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"

namespace velmora {

enum class DownloadPhase { NotStarted, Running, Completed, Cancelled };

// Shared with the callback of a read in flight, which may outlive the task.
struct FileDownloadTask::State {
    DownloadPhase phase = DownloadPhase::NotStarted;
    int generation = 0;  // a cancelled read's result is dropped
    std::optional<std::string> errorDesc;
    bool success = false;
    float percentage = 0;
    Callback percentMethod;
    Callback completeMethod;
};

FileDownloadTask::FileDownloadTask(std::string fileUrl, std::string destFile)
    : fileUrl_(std::move(fileUrl)), destFile_(std::move(destFile)), state_(std::make_shared<State>()) {}

FileDownloadTask::FileDownloadTask(std::string fileUrl, std::string destFile,
                                   std::shared_ptr<FileDownloadTaskDelegate> delegate)
    : FileDownloadTask(std::move(fileUrl), std::move(destFile)) {
    if (!delegate) return;
    state_->percentMethod = [delegate] { delegate->downloadProgress(); };
    state_->completeMethod = [delegate] { delegate->downloadComplete(); };
}

FileDownloadTask::FileDownloadTask(std::string fileUrl, std::string destFile, Callback percentMethod,
                                   Callback completeMethod)
    : FileDownloadTask(std::move(fileUrl), std::move(destFile)) {
    state_->percentMethod = std::move(percentMethod);
    state_->completeMethod = std::move(completeMethod);
}

FileDownloadTask::~FileDownloadTask() {
    cancelDownload();
}

void FileDownloadTask::downloadFile() {
    switch (state_->phase) {
        case DownloadPhase::Running:
            platform::logLine("Download already running");
            return;
        case DownloadPhase::Completed:
            platform::logLine("Download already completed");
            return;
        case DownloadPhase::NotStarted:
        case DownloadPhase::Cancelled:
            break;
    }
    state_->errorDesc.reset();
    state_->success = false;
    state_->percentage = 0;
    state_->phase = DownloadPhase::Running;
    const int generation = ++state_->generation;
    std::weak_ptr<State> weak = state_;
    const std::string dest = destFile_;
    platform::HttpClient::getAsync(fileUrl_, [weak, generation, dest](platform::HttpResult result) {
        auto state = weak.lock();
        if (!state || state->generation != generation || state->phase != DownloadPhase::Running) return;
        state->phase = DownloadPhase::Completed;
        if (!result.ok) {
            state->success = false;
            state->errorDesc =
                result.error.empty() ? "HTTP status " + std::to_string(result.status) : result.error;
            return;
        }
        state->percentage = 1;
        if (state->percentMethod) state->percentMethod();
        platform::logLine("Saving to:%s", dest.c_str());
        state->success =
            FileHelper::writeData(std::vector<uint8_t>(result.body.begin(), result.body.end()), dest);
        if (state->completeMethod) state->completeMethod();
    });
}

void FileDownloadTask::cancelDownload() {
    if (state_->phase != DownloadPhase::Running) return;
    state_->phase = DownloadPhase::Cancelled;
    ++state_->generation;
}

bool FileDownloadTask::isRunning() const {
    return state_->phase == DownloadPhase::Running;
}
std::optional<std::string> FileDownloadTask::errorDesc() const {
    return state_->errorDesc;
}
bool FileDownloadTask::success() const {
    return state_->success;
}
void FileDownloadTask::setSuccess(bool success) {
    state_->success = success;
}
float FileDownloadTask::percentage() const {
    return state_->percentage;
}
void FileDownloadTask::setPercentage(float percentage) {
    state_->percentage = percentage;
}

}  // namespace velmora
