// A line over the picture that tells the visitor something and fades on its
// own, the game going on under it.

// Shown in full this long, then faded out this long, in milliseconds.
const ShownMs = 1500, FadeMs = 600;

const hint = document.getElementById("hint");
let fading = null;

export function showHint(text) {
  fading?.cancel();
  hint.textContent = text;
  hint.hidden = false;
  fading = hint.animate([{ opacity: 1, offset: ShownMs / (ShownMs + FadeMs) }, { opacity: 0 }],
                        { duration: ShownMs + FadeMs });
  fading.onfinish = () => { hint.hidden = true; };
}
