#!/usr/bin/env python3
"""Writes the command pictures res/icons/cmd-<id>.svg, the program icon and the
start-up picture. One style: 16 x 16 grid, 1 px outlines in slate, light fills,
one accent colour per picture. Edit here, then run render.py."""
import os, sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
ICONS = os.path.join(ROOT, 'res', 'icons')
PICS = os.path.join(ROOT, 'res', 'pictures')

INK = '#34495e'      # outlines
PAPER = '#ffffff'
LIGHT = '#e6edf5'
BLUE = '#2f7bd6'
GREEN = '#2e9e5b'
ORANGE = '#e8862a'
RED = '#d0453d'
GOLD = '#e9b824'
TABLE = '#1f5fa8'

S = f'fill="none" stroke="{INK}" stroke-width="1" stroke-linejoin="round" stroke-linecap="round"'

def f(fill, stroke=INK, w=1):
    return f'fill="{fill}" stroke="{stroke}" stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round"'

def line(color, w=1.5):
    return f'fill="none" stroke="{color}" stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round"'

DOC = f'<path d="M3.5 1.5h6l3 3v10h-9z" {f(PAPER)}/><path d="M9.5 1.5v3h3" {S}/>'
def doc_at(dx, dy):
    return f'<g transform="translate({dx} {dy})"><path d="M3.5 1.5h5l2.5 2.5v8.5h-7.5z" {f(PAPER)}/><path d="M8.5 1.5v2.5h2.5" {S}/></g>'
QUESTION = lambda c: (f'<path d="M6.2 6.2a1.9 1.9 0 1 1 2.7 1.7c-.6.3-.9.7-.9 1.4v.4" {line(c, 1.6)}/>'
                      f'<circle cx="8" cy="11.8" r="1" fill="{c}"/>')
PERSON = lambda x, y, c, s=1: (f'<circle cx="{x}" cy="{y}" r="{2.2*s}" {f(c)}/>'
                               f'<path d="M{x-4*s} {y+7.5*s}c0-2.8 1.8-4.3 {4*s}-4.3s{4*s} 1.5 {4*s} 4.3z" {f(c)}/>')

ICONS_DEF = {
    57600: DOC + f'<path d="M12 8.5v6M9 11.5h6" {line(GREEN, 2)}/>',
    57601: (f'<path d="M1.5 3.5h4.5l1.5 1.5h6v2" {f("#f4cf6a")}/>'
            f'<path d="M1.5 3.5v10h11.5l2.5-6.5h-11.5l-2.5 6.5" {f("#f4cf6a")}/>'),
    32772: doc_at(-1.5, 0) + doc_at(3.5, 3),
    32773: DOC + f'<path d="M6 14.5l1-3.2 6.5-6.5 2.2 2.2-6.5 6.5z" {f(ORANGE)}/><path d="M12.3 6l2.2 2.2" {S}/>',
    33085: (f'<path d="M1.5 3.5c3.5 0 3.5 4.5 7 4.5M1.5 12.5c3.5 0 3.5-4.5 7-4.5h5.5" {line(BLUE, 1.6)}/>'
            f'<path d="M11.5 5.5l2.5 2.5-2.5 2.5" {line(BLUE, 1.6)}/>'),
    57667: f'<circle cx="8" cy="8" r="6.8" {f(BLUE, "#1f5fa8")}/>' + QUESTION(PAPER),
    57669: (f'<path d="M1.5 1.5v10l2.6-2.4 1.9 4.2 1.7-.8-1.9-4.1h3.5z" {f(PAPER)}/>'
            f'<g transform="translate(4.5 2.5) scale(.72)">{QUESTION(BLUE)}</g>'),
    57664: (f'<circle cx="8" cy="8" r="6.8" {f(BLUE, "#1f5fa8")}/>'
            f'<circle cx="8" cy="4.8" r="1.1" fill="{PAPER}"/><path d="M8 7.3v4.8" {line(PAPER, 1.8)}/>'),
    33106: (f'<rect x="1.5" y="1.5" width="5.5" height="5.5" rx="1" {f(BLUE)}/>'
            f'<rect x="9" y="1.5" width="5.5" height="5.5" rx="1" {f(LIGHT)}/>'
            f'<rect x="1.5" y="9" width="5.5" height="5.5" rx="1" {f(LIGHT)}/>'
            f'<rect x="9" y="9" width="5.5" height="5.5" rx="1" {f(LIGHT)}/>'),
    32774: PERSON(8, 4.5, BLUE, 1.25),
    32804: PERSON(4.3, 5.5, LIGHT, .95) + PERSON(11.7, 5.5, LIGHT, .95) + PERSON(8, 6.8, BLUE, 1.05),
    32801: (f'<path d="M1.5 2.5h3.5v4.5h-3.5M1.5 9h3.5v4.5h-3.5M5 4.8h3.5v6.9h-3.5M8.5 8.2h3" {S}/>'
            f'<circle cx="13" cy="8.2" r="2" {f(ORANGE)}/>'),
    33051: (f'<circle cx="8" cy="8" r="6.5" {f(PAPER)}/><path d="M8 4v4.2l2.8 1.8" {line(BLUE, 1.5)}/>'),
    32802: (f'<rect x="1.5" y="2.5" width="13" height="11" rx="1" {f(PAPER)}/>'
            f'<path d="M6.5 5.5h6M6.5 8h6M6.5 10.5h6" {S}/>'
            f'<circle cx="4" cy="5.5" r="1" fill="{ORANGE}"/><circle cx="4" cy="8" r="1" fill="{ORANGE}"/>'
            f'<circle cx="4" cy="10.5" r="1" fill="{ORANGE}"/>'),
    32803: DOC + f'<path d="M5 5.5h2v2.5h-2M5 10h2v2.5h-2M7 6.8h2v4.5h-2M9 9h2" {line(BLUE, 1)}/>',
    32810: (DOC + f'<circle cx="8" cy="8.5" r="2.3" {f(RED, "#a3302a")}/>'
            f'<path d="M6.8 10.5l-.8 3 2-1 2 1-.8-3" {f(RED, "#a3302a")}/>'),
    32775: (f'<path d="M8 1.5l5.5 2v4.5c0 3.5-2.5 5.5-5.5 6.5-3-1-5.5-3-5.5-6.5v-4.5z" {f(BLUE)}/>'
            f'<path d="M8 2v12.5" {line(PAPER, 2)}/>'),
    33267: (f'<path d="M8 14.5s-4.8-5-4.8-8.3a4.8 4.8 0 0 1 9.6 0c0 3.3-4.8 8.3-4.8 8.3z" {f(RED, "#a3302a")}/>'
            f'<circle cx="8" cy="6.2" r="1.7" fill="{PAPER}"/>'),
    32811: (f'<path d="M4.5 1.5h7v3.5a3.5 3.5 0 0 1-7 0z" {f(GOLD)}/>'
            f'<path d="M4.5 3h-2.5c0 2 1 3 2.8 3.3M11.5 3h2.5c0 2-1 3-2.8 3.3" {S}/>'
            f'<path d="M8 8.5v3M5 14.5h6l-.8-3h-4.4z" {f(GOLD)}/>'),
    32778: (f'<path d="M1.5 7.5h13v2.5h-13z" {f(TABLE, "#173f6e")}/>'
            f'<path d="M8 5v5M3 10v4.5M13 10v4.5" {S}/><path d="M6 5h4" {S}/>'
            f'<circle cx="12.5" cy="3.5" r="1.6" {f(ORANGE)}/>'),
    32776: (f'<path d="M8 1.8l6.5 3.2-6.5 3.2-6.5-3.2z" {f(BLUE)}/>'
            f'<path d="M1.5 8l6.5 3.2 6.5-3.2" {S}/><path d="M1.5 11l6.5 3.2 6.5-3.2" {S}/>'),
    32777: (f'<circle cx="6.8" cy="6.8" r="5.2" {f(RED, "#a3302a")}/>'
            f'<path d="M10.5 10.5l3.5 3.5" {line("#8a5a2b", 2.4)}/>'
            f'<circle cx="13" cy="3" r="1.5" {f(ORANGE)}/>'),
    32849: (f'<rect x="1.5" y="3.5" width="13" height="9" {f(PAPER)}/>'
            f'<rect x="3" y="5" width="10" height="6" fill="none" stroke="{BLUE}" stroke-width="1"/>'
            f'<path d="M5 7h6M5 9h3.5" {S}/><circle cx="11.3" cy="9.2" r="1.3" fill="{RED}"/>'),
    33204: (f'<path d="M3.5 1.5h9v13l-1.5-1-1.5 1-1.5-1-1.5 1-1.5-1-1.5 1z" {f(PAPER)}/>'
            f'<path d="M5.5 4.5h5M5.5 6.5h5M5.5 8.5h2.5" {S}/><path d="M8.5 10.5h2" {line(GREEN, 1.5)}/>'),
    32805: (f'<rect x="1.5" y="2.5" width="13" height="9" rx="1" {f(BLUE, INK)}/>'
            f'<path d="M8 11.5v2.5M5 14.5h6" {S}/>'),
    33005: (f'<circle cx="8" cy="8" r="1.6" fill="{BLUE}"/>'
            f'<path d="M5.2 5.2a4 4 0 0 0 0 5.6M10.8 5.2a4 4 0 0 1 0 5.6" {line(BLUE, 1.4)}/>'
            f'<path d="M3 3a7 7 0 0 0 0 10M13 3a7 7 0 0 1 0 10" {line(INK, 1.2)}/>'),
    32800: (f'<path d="M13.2 6.5a5.5 5.5 0 1 0 .3 3.5" {line(BLUE, 1.8)}/>'
            f'<path d="M13.8 2.5v4.3h-4.3" {line(BLUE, 1.8)}/>'),
    57607: (f'<path d="M4.5 6.5v-5h7v5" {f(PAPER)}/>'
            f'<rect x="1.5" y="6.5" width="13" height="5.5" rx="1" {f(LIGHT)}/>'
            f'<path d="M4.5 10.5h7v4h-7z" {f(PAPER)}/><circle cx="12.3" cy="8.5" r=".8" fill="{GREEN}"/>'),
    57609: (DOC + f'<circle cx="9.3" cy="9.3" r="2.8" {f(LIGHT, BLUE, 1.5)}/>'
            f'<path d="M11.4 11.4l3 3" {line(BLUE, 2)}/>'),
    57634: (f'<rect x="1.5" y="1.5" width="8" height="9.5" rx="1" {f(LIGHT)}/>'
            f'<rect x="6.5" y="5" width="8" height="9.5" rx="1" {f(PAPER)}/>'
            f'<path d="M8.5 8h4M8.5 10h4M8.5 12h2.5" {line(BLUE, 1)}/>'),
    57635: (f'<circle cx="4.5" cy="12" r="2.2" {f(PAPER, RED, 1.4)}/><circle cx="11.5" cy="12" r="2.2" {f(PAPER, RED, 1.4)}/>'
            f'<path d="M6 10.3l5.5-8.8M10 10.3l-5.5-8.8" {line(INK, 1.3)}/>'),
    57637: (f'<rect x="2.5" y="2.5" width="10" height="12" rx="1" {f("#c89a5e", "#7a5a2e")}/>'
            f'<rect x="5.5" y="1.5" width="4" height="2.5" rx=".8" {f(LIGHT)}/>'
            f'<path d="M6.5 6.5h7v8h-7z" {f(PAPER)}/><path d="M8 9h4M8 11h4" {line(BLUE, 1)}/>'),
    57643: (f'<path d="M3 6.5h7a4 4 0 0 1 0 8h-4" {line(BLUE, 1.8)}/>'
            f'<path d="M6 3.3l-3.2 3.2 3.2 3.2" {line(BLUE, 1.8)}/>'),
}

def svg16(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">\n'
            f'{body}\n</svg>\n')

APP_ICON = f'''<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
<rect x="2" y="2" width="60" height="60" rx="12" fill="{TABLE}"/>
<path d="M2 40h60" stroke="#ffffff" stroke-width="2" opacity=".35"/>
<circle cx="26" cy="26" r="15" fill="{RED}" stroke="#8f2a24" stroke-width="2"/>
<path d="M36.5 36.5l11 11" stroke="#8a5a2b" stroke-width="7" stroke-linecap="round"/>
<circle cx="47" cy="17" r="6" fill="#ffffff" stroke="#cfd8e3" stroke-width="1.5"/>
</svg>
'''

STARTUP = f'''<svg xmlns="http://www.w3.org/2000/svg" width="512" height="312" viewBox="0 0 512 312">
<defs>
  <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#f4f7fb"/><stop offset="1" stop-color="#d9e4f0"/>
  </linearGradient>
</defs>
<rect width="512" height="312" fill="url(#sky)"/>
<path d="M70 110 C 170 20, 330 20, 430 96" fill="none" stroke="#9fb3c8" stroke-width="2" stroke-dasharray="2 9" stroke-linecap="round"/>
<g transform="translate(52 92) rotate(-30)">
  <rect x="-5" y="22" width="10" height="30" rx="4" fill="#8a5a2b"/>
  <circle cx="0" cy="0" r="27" fill="{RED}" stroke="#8f2a24" stroke-width="3"/>
</g>
<g transform="translate(458 88) rotate(32)">
  <rect x="-5" y="22" width="10" height="30" rx="4" fill="#8a5a2b"/>
  <circle cx="0" cy="0" r="27" fill="#2b2f36" stroke="#15181c" stroke-width="3"/>
</g>
<circle cx="420" cy="88" r="9" fill="#ffffff" stroke="#c9d3de" stroke-width="2"/>
<path d="M120 212 H392 L456 272 H56 Z" fill="{TABLE}" stroke="#143f72" stroke-width="3" stroke-linejoin="round"/>
<path d="M124 216 H388 L446 268 H66 Z" fill="none" stroke="#ffffff" stroke-width="3" stroke-linejoin="round"/>
<path d="M256 216 V268" stroke="#ffffff" stroke-width="2"/>
<path d="M56 272 V282 H456 V272" fill="#143f72"/>
<path d="M92 282 V304 M420 282 V304" stroke="#34495e" stroke-width="6" stroke-linecap="round"/>
<path d="M96 244 H416" stroke="#2b2f36" stroke-width="3"/>
<path d="M88 236 V244 M424 236 V244" stroke="#2b2f36" stroke-width="3"/>
<rect x="88" y="232" width="336" height="12" fill="#2b2f36" opacity=".55"/>
<path d="M88 232 H424" stroke="#ffffff" stroke-width="2"/>
<text x="256" y="198" font-family="DejaVu Sans, Arial, sans-serif" font-size="13" fill="#5b6f85" text-anchor="middle" letter-spacing="1">Turnierverwaltung f\u00fcr Tischtennis</text>
</svg>
'''

def main():
    os.makedirs(ICONS, exist_ok=True)
    os.makedirs(PICS, exist_ok=True)
    for cid, body in ICONS_DEF.items():
        with open(os.path.join(ICONS, f'cmd-{cid}.svg'), 'w') as fh:
            fh.write(svg16(body))
    with open(os.path.join(ICONS, 'zor.svg'), 'w') as fh:
        fh.write(APP_ICON)
    with open(os.path.join(PICS, 'startup.svg'), 'w') as fh:
        fh.write(STARTUP)

if __name__ == '__main__':
    main()
