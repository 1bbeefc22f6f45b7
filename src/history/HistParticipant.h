#pragma once

#include "base/Event.h"
#include "history/HistObjClassInterface.h"

// Common part of the history participants: restores may nest, and a participant tells its
// listeners about a restored state once, when the outermost restore ends (or right away when it
// is read outside any restore).
class THistParticipant : public TObject, public IHistObjClassInterface {
public:
    void BeginHistUpdate() override { ++FUpdateHistCount; }
    void EndHistUpdate() override {
        --FUpdateHistCount;
        ChangeDataUnlessUpdating();
    }
    int UpdateHistCount() const { return FUpdateHistCount; }

    TNotifyEvent OnChangeData;

protected:
    void ChangeDataUnlessUpdating() {
        if (FUpdateHistCount <= 0)
            OnChangeData(this);
    }

    int FUpdateHistCount = 0;
};
