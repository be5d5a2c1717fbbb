/*
 * Loads a bundle's bytes on a worker thread, from a file in the cache folder if there is one,
 * otherwise over libcurl with a copy written to that file. The request handed back is filled by
 * the worker and read by the caller once isDone turns true. CacheReady creates the folder, so it
 * has to come before the first load if downloads are to be kept.
 */
#ifdef QUILLBIT_DEV_TOOLS
#include "engine/AssetBundles.h"

#include <curl/curl.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "engine/Application.h"
#include "engine/Crypto.h"

namespace engine {
namespace {

// libcurl treats a return other than the size it passed as a write error and stops the transfer.
// The data has no terminator, hence the explicit length.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

std::filesystem::path CacheFolder() { return std::filesystem::path(Application::temporaryCachePath) / "AssetBundles"; }

// Fetches the address; false with the error and what the server said.
bool Fetch(const std::string& url, std::string& body, std::string& error) {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  CURL* curl = curl_easy_init();
  if (!curl) {
    error = "libcurl could not start";
    return false;
  }
  char errorText[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  if (code != CURLE_OK) {
    error = std::string(curl_easy_strerror(code)) + (errorText[0] ? std::string(": ") + errorText : "");
    return false;
  }
  // An HTTP error still comes back as CURLE_OK, with the server's page in body for the response
  // text. A file address leaves the status at 0 and passes.
  if (status >= 400) {
    error = "HTTP " + std::to_string(status);
    return false;
  }
  return true;
}

}  // namespace

AssetBundleRequest::~AssetBundleRequest() {
  // The worker writes through a plain pointer to this request, so the members must outlive it;
  // dropping the last reference blocks until the load ends.
  if (work_.valid()) work_.wait();
}

bool AssetBundles::CacheReady() {
  std::error_code error;
  std::filesystem::create_directories(CacheFolder(), error);
  return !error && std::filesystem::is_directory(CacheFolder(), error);
}

std::string AssetBundles::CachePath(const std::string& url, int version) {
  return (CacheFolder() / (Crypto::Md5Hex(url) + "-" + std::to_string(version) + ".bundle")).string();
}

std::shared_ptr<AssetBundleRequest> AssetBundles::LoadFromCacheOrDownload(const std::string& url, int version) {
  auto request = std::make_shared<AssetBundleRequest>();
  const std::string path = CachePath(url, version);
  AssetBundleRequest* r = request.get();
  request->work_ = std::async(std::launch::async, [r, url, path] {
    std::ifstream cached(path, std::ios::binary);
    if (cached) {
      r->bytes_.assign(std::istreambuf_iterator<char>(cached), std::istreambuf_iterator<char>());
    } else if (std::string body, error; Fetch(url, body, error)) {
      std::ofstream(path, std::ios::binary) << body;
      r->bytes_ = std::move(body);
    } else {
      r->error_ = std::move(error);
      r->response_ = std::move(body);
    }
    // Set last: whoever sees true through this atomic also sees the strings written before it.
    r->done_ = true;
  });
  return request;
}

}  // namespace engine
#endif
