// A box or dialog that a statement waits on. Meanwhile no ON TIMER event is raised, and a
// CMD_CONTINUE is held until it closes: the statement is still running, and a nested
// RunLoop would run it again.
#pragma once

#include "platform/types.h"

namespace kova {

struct InterpreterRuntime;

class ModalWait {
  public:
    explicit ModalWait(InterpreterRuntime& rt);
    ~ModalWait();
    ModalWait(const ModalWait&) = delete;
    ModalWait& operator=(const ModalWait&) = delete;

  private:
    InterpreterRuntime& rt_;
};

// CMD_CONTINUE: runs the loop, or holds the start while a modal wait lasts.
void on_continue(InterpreterRuntime& rt, platform::LPARAM start);

}  // namespace kova
