#include "platform/qt/art/art.hpp"
#include "platform/qt/art/drawing.hpp"
#include "platform/qt/art/named_pictures.hpp"
#include "platform/qt/art/symbols.hpp"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <utility>

// Qt's pool hands a task to its thread under Qt's own locks, which
// ThreadSanitizer cannot see into (Qt is not built with it): in such a build
// the hand-over is shown to it, so that what the starter did before is known
// to come first. Elsewhere a task is started as it is.
#if defined(__SANITIZE_THREAD__)
#define VELMORA_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VELMORA_THREAD_SANITIZER 1
#endif
#endif
#ifdef VELMORA_THREAD_SANITIZER
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
#endif

namespace velmora::qt {

using namespace art;

namespace {
template <class Task> void startOnPool(QThreadPool* pool, Task task) {
#ifdef VELMORA_THREAD_SANITIZER
    static char handOver;
    std::function<void()> run = [task = std::move(task)] {
        __tsan_acquire(&handOver);
        task();
    };
    __tsan_release(&handOver);
    pool->start(std::move(run));
#else
    pool->start(std::move(task));
#endif
}
} // namespace

// Each job paints into its own image on Qt's thread pool, the largest first.
// A picture lettered on a sheet has its lettering painted by a task of its
// own while its ground is painted. The caches are filled afterwards, on the
// thread that uses the art.
struct Art::Preparing {
    struct Job {
        std::string control;
        std::optional<Symbol> symbol;
        Painting painting;
        QImage out;
        QImage shown; // a symbol's cell as the screen shows it
        QImage sheet;
        bool grounded = false, lettered = false; // of a picture lettered on a sheet
    };
    std::vector<Job> jobs; // not resized while the threads run
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::condition_variable finished;
    std::size_t running = 0;      // painting tasks not yet finished
    std::function<void()> onDone; // run by the last task to finish, if set

    // Made ready for the screen here, off the UI thread.
    static void done(Job& j) {
        if (j.symbol)
            j.shown = shownCell(j.out);
        else if (opaque(j.out))
            j.out.convertTo(QImage::Format_RGB32);
    }

    // A picture lettered on a sheet is finished by the last of its two steps.
    void stepDone(Job& j, bool& step) {
        {
            const std::lock_guard lock(mutex);
            step = true;
            if (!j.grounded || !j.lettered) return;
        }
        Painting::layOver(j.out, j.sheet);
        j.sheet = QImage();
        done(j);
    }

    void paintPictures() {
        for (std::size_t i; (i = next++) < jobs.size();) {
            Job& j = jobs[i];
            if (j.painting.sheet) {
                j.out = j.painting.ground();
                stepDone(j, j.grounded);
            } else {
                j.out = j.painting.paint();
                done(j);
            }
        }
    }
    void finish() {
        const std::lock_guard lock(mutex);
        if (--running != 0) return;
        if (onDone) onDone();
        finished.notify_all();
    }
    void paintSheets() {
        for (Job& j : jobs) {
            if (!j.painting.sheet) continue;
            j.sheet = j.painting.letteredSheet();
            stepDone(j, j.lettered);
        }
    }
};

Art::Art(Baked baked, QThreadPool* pool)
    : baked_(std::move(baked)), pool_(pool ? pool : QThreadPool::globalInstance()) {}

Art::~Art() {
    settle();
    dropAhead();
}

void Art::prepare(const std::vector<std::string>& pictures) {
    settle();
    auto p = std::make_unique<Preparing>();
    bool strips = false;
    std::set<std::string_view> named;
    for (const std::string& name : pictures) {
        if (stripReel(name) != 0) {
            strips = true;
        } else if (!controls_.contains(name) && !takeBaked(name) && named.insert(name).second) {
            if (std::optional<Painting> painting = controlPainting(name))
                p->jobs.push_back({name, std::nullopt, std::move(*painting)});
        }
    }
    if (strips)
        for (int k = 0; k < kSymbolCount; ++k)
            if (!symbols_.contains(k) && !takeBaked(k))
                p->jobs.push_back({{}, static_cast<Symbol>(k), Painting{[k] {
                                       return paintSymbolCell(static_cast<Symbol>(k));
                                   }}});
    if (p->jobs.empty()) return;
    // The largest first, so that none of them is left to the end: the
    // background, the tray, the symbols, then the rest.
    const auto order = [](const Preparing::Job& j) {
        return j.control == "velmora" ? 0 : j.control == "panfreespin" ? 1 : j.symbol ? 2 : 3;
    };
    std::stable_sort(p->jobs.begin(), p->jobs.end(),
                     [&](const auto& a, const auto& b) { return order(a) < order(b); });
    const bool sheets = std::any_of(p->jobs.begin(), p->jobs.end(),
                                    [](const Preparing::Job& j) { return bool(j.painting.sheet); });
    const std::size_t painters = std::min<std::size_t>(
        std::clamp(std::thread::hardware_concurrency(), 2u, 6u) - 1, p->jobs.size());
    // The painters run on Qt's own pool: the raster engine splits a large
    // fill from any other thread into parts for that pool and waits for them,
    // and six painters doing so at once spent more time handing parts over
    // than painting. Only the first task is started here, and it starts the
    // others: starting threads takes time the UI thread has better use for.
    p->running = painters + (sheets ? 1 : 0);
    QThreadPool* pool = pool_;
    startOnPool(pool, [q = p.get(), painters, sheets, pool, scale = g_scale] {
        g_scale = scale;
        for (std::size_t t = 1; t < painters; ++t)
            startOnPool(pool, [q, scale] {
                g_scale = scale;
                q->paintPictures();
                q->finish();
            });
        if (sheets)
            startOnPool(pool, [q, scale] {
                g_scale = scale;
                q->paintSheets();
                q->finish();
            });
        q->paintPictures();
        q->finish();
    });
    preparing_ = std::move(p);
}

void Art::settle() {
    if (!preparing_) return;
    const std::unique_ptr<Preparing> p = std::move(preparing_);
    {
        std::unique_lock lock(p->mutex);
        p->finished.wait(lock, [&] { return p->running == 0; });
    }
    for (Preparing::Job& j : p->jobs) {
        if (j.symbol) {
            const int k = static_cast<int>(*j.symbol);
            symbols_[k] = std::move(j.out);
            if (!j.shown.isNull()) symbolPixmaps_[k] = QPixmap::fromImage(std::move(j.shown));
        } else {
            controls_.emplace(j.control, QPixmap::fromImage(std::move(j.out)));
        }
    }
    standInControls_.clear();
    standInCells_.clear();
}

bool Art::standIn(std::function<void()> ready) {
    if (!preparing_ || atOwnSize()) return false;
    if (!here_) here_ = std::make_unique<QObject>();
    {
        const std::lock_guard lock(preparing_->mutex);
        if (preparing_->running == 0) return false;
        // Posted from the pool; a preparation that ends after the art has
        // gone posts to nothing, since the art waits for it and `here_` goes
        // with the art, taking what was posted to it.
        preparing_->onDone = [this, here = here_.get(), ready = std::move(ready)] {
            QMetaObject::invokeMethod(
                here,
                [this, ready] {
                    standingIn_ = false;
                    settle();
                    ready();
                },
                Qt::QueuedConnection);
        };
    }
    standingIn_ = true;
    return true;
}

// One picture list (or the icon) painted on Qt's pool; its first use waits for it.
struct Art::Ahead {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::vector<QImage> out;
    // Waits for the pictures and hands them over.
    std::vector<QImage> take() {
        std::unique_lock lock(mutex);
        finished.wait(lock, [&] { return done; });
        return std::move(out);
    }
};

void Art::paintAhead(const std::vector<std::string>& lists) {
    startAhead(std::string(kIconAhead), paintIcon);
    for (const std::string& name : lists)
        if (!lists_.contains(name)) startAhead(name, [name] { return paintList(name); });
}

void Art::startAhead(std::string name, std::function<std::vector<QImage>()> paint) {
    if (ahead_.contains(name)) return;
    auto job = std::make_shared<Ahead>();
    ahead_.emplace(std::move(name), job);
    startOnPool(pool_, [job, paint = std::move(paint), scale = g_scale] {
        g_scale = scale;
        std::vector<QImage> out = paint();
        const std::lock_guard lock(job->mutex);
        job->out = std::move(out);
        job->done = true;
        job->finished.notify_all();
    });
}

std::vector<QImage> Art::takeAhead(std::string_view name) {
    const auto it = ahead_.find(name);
    if (it == ahead_.end()) return {};
    const std::shared_ptr<Ahead> job = it->second;
    ahead_.erase(it);
    return job->take();
}

void Art::dropAhead() {
    while (!ahead_.empty()) takeAhead(ahead_.begin()->first);
    for (const std::shared_ptr<Ahead>& job : outgrown_) job->take();
    outgrown_.clear();
}

} // namespace velmora::qt
