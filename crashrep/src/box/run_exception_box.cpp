/*
 * Shows the exception box until the user continues, restarts or closes; asking for details ends
 * the window and goes round again with a detailed one.
 */
#include "exception_box.h"
#include "exception_box_window.h"

namespace crashrep {

BoxChoice RunExceptionBox(const BoxRequest& request) {
    bool detailed = request.settings.Boolean("AutoShowBugRep");
    bool beep = request.playSound;
    for (;;) {
        // Declared outside the block so that it outlives the window, which is destroyed before the
        // outcome is acted on or another box is made.
        box::BoxOutcome outcome;
        {
            box::ExceptionBoxWindow window(request, detailed);
            outcome = window.Run(beep);
        }
        switch (outcome) {
        case box::BoxOutcome::Continue: return BoxChoice::Continue;
        case box::BoxOutcome::Restart: return BoxChoice::Restart;
        case box::BoxOutcome::Close: return BoxChoice::Close;
        case box::BoxOutcome::ShowDetails:
            // The same exception again, detailed, without a second sound.
            detailed = true;
            beep = false;
            break;
        }
    }
}

void PrepareExceptionBox(const BoxRequest& request) {
    const box::ExceptionBoxWindow window(request, /*detailed=*/false);
    window.DrawOffScreen();
}

}  // namespace crashrep
