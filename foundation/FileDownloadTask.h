// One download of one address to one file, on the background queue. The delegate's
// progress and completion callbacks run on the main run loop. The HTTPS client reads whole
// bodies, so progress is reported once, at 1, when the body has arrived.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace velmora {

class FileDownloadTaskDelegate {
public:
    virtual ~FileDownloadTaskDelegate() = default;
    virtual void downloadProgress() {}
    virtual void downloadComplete() {}
};

class FileDownloadTask {
public:
    using Callback = std::function<void()>;

    FileDownloadTask(std::string fileUrl, std::string destFile);
    FileDownloadTask(std::string fileUrl, std::string destFile,
                     std::shared_ptr<FileDownloadTaskDelegate> delegate);
    FileDownloadTask(std::string fileUrl, std::string destFile, Callback percentMethod,
                     Callback completeMethod);
    ~FileDownloadTask();
    FileDownloadTask(const FileDownloadTask&) = delete;
    FileDownloadTask& operator=(const FileDownloadTask&) = delete;

    // Starts the download; refuses while one runs or after one completed.
    void downloadFile();
    void cancelDownload();
    bool isRunning() const;

    const std::string& fileUrl() const { return fileUrl_; }
    const std::string& destFile() const { return destFile_; }
    std::optional<std::string> errorDesc() const;
    bool success() const;
    void setSuccess(bool success);
    float percentage() const;
    void setPercentage(float percentage);

private:
    struct State;
    std::string fileUrl_;
    std::string destFile_;
    std::shared_ptr<State> state_;
};

}  // namespace velmora
