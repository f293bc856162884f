// Headless sound, store, random, display and shell for tests.
#pragma once

#include "platform/display.hpp"
#include "platform/fake/journal.hpp"
#include "platform/random.hpp"
#include "platform/resources.hpp"
#include "platform/settings_store.hpp"
#include "platform/sound.hpp"

#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace velmora::fake {

// Records every sound call: "sound play <clip>", "sound loop <clip>",
// "sound stop", "sound seq <command>".
class RecordingSound final : public Sound {
  public:
    explicit RecordingSound(Journal* journal = nullptr) : journal_(journal ? journal : &own_) {}
    void play(const Clip& clip) override { journal_->add("sound play " + clip.name); }
    void playLooped(const Clip& clip) override { journal_->add("sound loop " + clip.name); }
    void stop() override { journal_->add("sound stop"); }
    void sequencer(std::string_view command) override {
        journal_->add("sound seq " + std::string(command));
    }
    std::vector<std::string> calls() const { return journal_->withPrefix("sound "); }

  private:
    Journal own_;
    Journal* journal_;
};

// Fails loudly when a test did not script enough draws.
class ScriptRanDry : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// Returns the scripted values in order; each must lie in 1..n of its draw.
class ScriptedRandom final : public Random {
  public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<int> values) : values_(values) {}
    void push(std::initializer_list<int> values) { values_.insert(values_.end(), values); }
    void push(int value) { values_.push_back(value); }
    int draw(int n) override;
    std::size_t remaining() const { return values_.size(); }
    const std::vector<int>& drawnRanges() const { return ranges_; }

  private:
    std::deque<int> values_;
    std::vector<int> ranges_;
};

class MemoryStore final : public SettingsStore {
  public:
    std::optional<std::string> get(std::string_view app, std::string_view section,
                                   std::string_view key) const override;
    void set(std::string_view app, std::string_view section, std::string_view key,
             std::string_view value) override;
    // A failing store keeps nothing: every flush fails, as with a folder
    // that cannot be written.
    bool flush() override {
        ++flushes_;
        if (onFlush) onFlush();
        return !failing;
    }
    bool writable() override { return !failing; }
    std::string location() const override { return "/home/player/.config/velmora"; }
    int flushes() const { return flushes_; }
    bool failing = false;
    // Called after every store of a value and every flush: a test can look
    // at what was stored at the very moment it was stored.
    std::function<void(std::string_view app, std::string_view section)> onSet;
    std::function<void()> onFlush;
    const auto& values() const { return values_; }
    void clear() { values_.clear(); }

  private:
    std::map<std::tuple<std::string, std::string, std::string>, std::string> values_;
    int flushes_ = 0;
};

class FakeDisplay final : public Display {
  public:
    int dpi = 96;
    int width = 1920;
    int height = 1080;
    std::vector<std::string> calls;
    int logicalDpi() const override { return dpi; }
    int screenWidth() const override { return width; }
    int screenHeight() const override { return height; }
    void changeResolution(int w, int h) override {
        calls.push_back("change " + std::to_string(w) + "x" + std::to_string(h));
        width = w;
        height = h;
    }
    void restoreResolution() override { calls.push_back("restore"); }
};

class FakeShell final : public Shell {
  public:
    int result = 0;
    std::vector<std::string> opened;
    int openLink(const char* url) override {
        opened.emplace_back(url);
        return result;
    }
};

// Resources and files in memory.
class MemoryResources final : public Resources {
  public:
    std::map<std::pair<std::string, std::string>, std::vector<std::uint8_t>> resources;
    std::map<std::string, std::vector<std::uint8_t>> files;
    std::string folder = "/opt/velmora";
    std::vector<std::uint8_t> load(std::string_view type, std::string_view name) override {
        auto it = resources.find({std::string(type), std::string(name)});
        return it == resources.end() ? std::vector<std::uint8_t>{} : it->second;
    }
    std::string programFolder() override { return folder; }
    bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) override {
        files[path] = bytes;
        return true;
    }
    bool removeFile(const std::string& path) override { return files.erase(path) > 0; }
};

} // namespace velmora::fake
