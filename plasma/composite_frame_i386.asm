; The SWAR compositor's three loops for the i386, by hand: the C++ of
; composite_frame_swar.cpp beside them stays the rule. Every instruction
; counts on the CPUs this is for, so the shadow's words are compared with the
; kept copy by the string instruction, a word at a time; each row of sums is
; written out whole, four instructions a word of four pixels, with no branch;
; and the marks are skipped by the string instruction too, 32 words a time,
; to the few words the trail's rule is for.
bits 32
section .text
global note_changed_words
global sum_interior
global apply_trail_rule

ROW_PIXELS  equ 320                     ; a row of the shadow
TABLE_ROW   equ 640                     ; a row of the ring table
ROWS        equ 198                     ; the interior's
ROW_WORDS   equ 79                      ; whole words of four pixels in a row
MARK_WORDS  equ 495                     ; 15,840 words of the interior, a bit each
TRAIL       equ 254

section .rodata
; A bit for each of the interior's words that is the last of its row, whose
; two last bytes are walls: every 80th, from the 80th on.
last_in_row:
%rep MARK_WORDS / 5
        dd      0, 0, 0x00008000, 0, 0x80000000
%endrep

section .text

;   void note_changed_words(const uint8_t* shadow, uint8_t* copy,
;                           uint32_t* marks, int32_t words)      (cdecl)
; Where a word of the shadow differs from the copy's, the shadow's word goes
; to the copy and the word's bit in marks is set.
note_changed_words:
        push    esi
        push    edi
        push    ebx
        mov     esi, [esp + 16]         ; the shadow
        mov     edi, [esp + 20]         ; the copy
        mov     ebx, [esp + 24]         ; the marks
        mov     ecx, [esp + 28]         ; the words
        mov     edx, esi                ; the shadow's first word, to number them
        test    ecx, ecx
        jz      .done
.compare:
        repe cmpsd                      ; up to the first word that differs
        je      .done                   ; all the rest the same
        mov     eax, [esi - 4]          ; it differed: kept as it is now
        mov     [edi - 4], eax
        lea     eax, [esi - 4]
        sub     eax, edx
        shr     eax, 2                  ; its number
        bts     [ebx], eax
        test    ecx, ecx
        jnz     .compare
.done:
        pop     ebx
        pop     edi
        pop     esi
        ret

;   void sum_interior(const uint8_t* layer, int32_t second, int32_t third,
;                     uint8_t* shadow)                             (cdecl)
; The three layers' sums into the interior's 198 rows of 318 pixels: 79
; words and the row's last two pixels. Entries are 1-84: three sum to 252 at
; most, no byte carrying.
sum_interior:
        push    ebp
        push    ebx
        push    esi
        push    edi
        mov     esi, [esp + 20]         ; the first layer
        mov     ebx, [esp + 24]         ; the second, from the first
        mov     edx, [esp + 28]         ; the third, from the first
        mov     edi, [esp + 32]         ; the shadow
        mov     ecx, ROWS
.row:
%assign at 0
%rep ROW_WORDS
        mov     eax, [esi + at]
        add     eax, [esi + ebx + at]
        add     eax, [esi + edx + at]
        mov     [edi + at], eax
%assign at at + 4
%endrep
        mov     ax, [esi + at]
        add     ax, [esi + ebx + at]
        add     ax, [esi + edx + at]
        mov     [edi + at], ax
        add     esi, TABLE_ROW
        add     edi, ROW_PIXELS
        dec     ecx
        jnz     .row
        pop     edi
        pop     esi
        pop     ebx
        pop     ebp
        ret

;   void apply_trail_rule(uint8_t* shadow, const uint8_t* copy,
;                         uint32_t* marks, uint8_t m0)             (cdecl)
; For each marked word: each byte that the copy shows as trail becomes
; 252 + (sum - m0) where that is 252-255 and trail again elsewhere, the sum
; being what the shadow holds now; the mark stays only where trail does,
; 254 among the eaten values too.
; While a mark word is worked on, its count of words to go is on the stack.
SHADOW_ARG  equ 4 + 20
COPY_ARG    equ 4 + 24
MARKS_ARG   equ 4 + 28
M0_ARG      equ 4 + 32

%macro TRAIL_BYTE 1
        cmp     byte [esi + %1], TRAIL
        jne     %%done
        mov     cl, [ebp + %1]
        sub     cl, [esp + M0_ARG]
        cmp     cl, 4
        jae     %%stays
        cmp     cl, 2
        je      %%stays                 ; 252 + 2 is trail again
        add     cl, 252                 ; eaten
        mov     [ebp + %1], cl
        jmp     %%done
%%stays:
        mov     byte [ebp + %1], TRAIL
        bts     [edi - 4], ebx          ; and the word keeps its mark
%%done:
%endmacro

apply_trail_rule:
        push    ebp
        push    ebx
        push    esi
        push    edi
        mov     edi, [esp + 28]         ; the marks
        mov     ecx, MARK_WORDS
.scan:
        xor     eax, eax
        repe scasd                      ; up to the next mark word with a bit set
        je      .done
        push    ecx
        mov     edx, [edi - 4]          ; its bits still to do
.word:
        bsf     ebx, edx
        btr     edx, ebx
        btr     [edi - 4], ebx          ; the mark goes, unless trail stays
        mov     eax, edi
        sub     eax, [esp + MARKS_ARG]
        shl     eax, 5
        lea     eax, [eax + ebx * 4 - 128] ; the word's offset, four times its number
        mov     esi, [esp + COPY_ARG]
        add     esi, eax                ; what the shadow held
        mov     ebp, [esp + SHADOW_ARG]
        add     ebp, eax                ; the sums there now
        TRAIL_BYTE 0
        TRAIL_BYTE 1
        shr     eax, 2
        bt      [last_in_row], eax
        jc      .next
        TRAIL_BYTE 2
        TRAIL_BYTE 3
.next:
        test    edx, edx
        jnz     .word
        pop     ecx
        test    ecx, ecx
        jnz     .scan
.done:
        pop     edi
        pop     esi
        pop     ebx
        pop     ebp
        ret
