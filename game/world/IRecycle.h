#pragma once
// Components of a pooled template that reset themselves when a copy is reused.
namespace zanshin {

class IRecycle {
 public:
  virtual ~IRecycle() = default;
  virtual void Restart() = 0;   // the copy is handed out
  virtual void Shutdown() = 0;  // the copy is put away
};

}  // namespace zanshin
