// "Could not, because": the one way fallible calls outside the PC/SC layer say why they
// failed. Success carries nothing (Outcome) or a value (Expected<T>); failure carries a reason
// a person can read. Libraries return these and never print.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace vantari {

class [[nodiscard]] Outcome {
public:
    static Outcome success() { return Outcome(); }
    static Outcome failure(std::string reason) { return Outcome(std::move(reason)); }

    bool ok() const { return !reason_.has_value(); }
    explicit operator bool() const { return ok(); }
    // The reason of a failure; empty for success.
    const std::string& reason() const {
        static const std::string none;
        return reason_ ? *reason_ : none;
    }

private:
    Outcome() = default;
    explicit Outcome(std::string reason) : reason_(std::move(reason)) {}
    std::optional<std::string> reason_;
};

template <class T>
class [[nodiscard]] Expected {
public:
    Expected(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    static Expected failure(std::string reason) { return Expected(Failed{std::move(reason)}); }
    // Carries a failed Outcome's reason over; `outcome` must not be ok.
    static Expected failure(const Outcome& outcome) { return failure(outcome.reason()); }

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    // Only when ok().
    T& value() { return std::get<0>(state_); }
    const T& value() const { return std::get<0>(state_); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    // The reason of a failure; empty for success.
    const std::string& reason() const {
        static const std::string none;
        return ok() ? none : std::get<1>(state_).reason;
    }

private:
    struct Failed {
        std::string reason;
    };
    explicit Expected(Failed failed) : state_(std::in_place_index<1>, std::move(failed)) {}
    std::variant<T, Failed> state_;
};

}  // namespace vantari
