#pragma once

// How a position from the pointer is applied to a shape that is built point by point (the line
// layer's shapes, the mask-tool fill area).
enum TLinePunktType : int {
    lpt_First,           // start anew with this point
    lpt_Add,             // append it
    lpt_Add_NoDuplikate, // append it unless it rounds to the same pixel as the last point
    lpt_Move,            // replace the last point
};
