// Installs a backend behind Keyboard or Sound for the guard's own lifetime, then puts back the
// one that was there: how tests put their fakes in without leaving them to the next test, and
// how main holds the routes of the process.
#pragma once

#include <memory>
#include <utility>

namespace vantari {

template <class Facade, class Backend>
class ScopedBackend {
public:
    explicit ScopedBackend(std::shared_ptr<Backend> backend) : previous_(Facade::backend()) {
        Facade::setBackend(std::move(backend));
    }
    ~ScopedBackend() { Facade::setBackend(std::move(previous_)); }
    ScopedBackend(const ScopedBackend&) = delete;
    ScopedBackend& operator=(const ScopedBackend&) = delete;

private:
    std::shared_ptr<Backend> previous_;
};

}  // namespace vantari
