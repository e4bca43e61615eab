#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "print/work_limit.h"
#include "varnapi/print2/format_state.h"
#include "varnapi/print2/variables.h"

namespace varn::host {

/// The variables and services of one print run, and the work that it may do. Variables live in a
/// stack of frames, the lowest of which holds the global ones; there is no local scope until
/// another is opened.
/// Belongs to one print run; not thread-safe.
class RunState : public print2::FormatState {
 public:
  /// The variables of one element of the page description. It is the state's local scope from its
  /// construction on; frames must end in the reverse order of their construction.
  class Frame final : public print2::FormatStateVariables {
   public:
    /// A block, which may also be one row of a repetition, is what `getScopeVariables` finds.
    enum class Kind { kPlain, kBlock };

    explicit Frame(RunState& state, Kind kind = Kind::kPlain);
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    ~Frame() override;

    const Value* findVariable(std::string_view name) const override;
    void setVariable(std::string_view name, Value value) override;
    int getContextId() const override { return id_; }

    void setVariables(const print2::SimplyTypedMap& variables);

   private:
    friend class RunState;

    RunState& state_;
    Frame* outer_;
    Frame* block_;
    int id_;
    print2::SimplyTypedMap variables_;
  };

  explicit RunState(WorkLimit limit = {}) : work_(limit) {}

  print2::FormatStateVariables* getVariables(variable_scope_t scope) override;
  print2::FormatStateVariables* getScopeVariables(variable_scope_t scope) override;
  print2::BaseObject* getService(std::string_view name) override;

  /// Borrows the service for as long as the state is used.
  void addService(std::string name, print2::BaseObject& service);

  Frame& globals() { return globals_; }

  /// What the run has left to spend. Reading texts spends it too.
  WorkLimit& work() const { return work_; }

  /// The variable as the innermost frame sees it, as text; empty when there is none. It is cut
  /// after `maxSize` bytes. Spends its bytes first.
  std::string text(std::string_view name, std::size_t maxSize = std::string::npos) const;

  /// Replaces each "${name}" by `text(name, maxSize)`. What is put in is not looked at again.
  /// Spends each piece before it is put in.
  std::string expand(std::string_view pattern, std::size_t maxSize = std::string::npos) const;

 private:
  mutable WorkLimit work_;
  std::map<std::string, print2::BaseObject*, std::less<>> services_;
  Frame* top_ = nullptr;
  int framesOpened_ = 0;
  Frame globals_{*this};
};

}  // namespace varn::host
