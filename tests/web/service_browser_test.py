#!/usr/bin/python3
"""The real velmora-attendant with modemsim as its modem and its web page in headless Chromium: a call
appears on the open page without a reload, its message plays for the length the log gives it, Block on
the page puts the caller on the block list, and that number's next call (the modem gone and back, on the
same link) is hung up on before the next ring, which the page then shows too.

    service_browser_test.py --attendant PATH --modemsim PATH
"""
import argparse
import os
import json
import socket
import sys
import tempfile
import time
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import WAIT_SECONDS, Checks, Program, request, start_browser, wait_until  # noqa: E402

NUMBER = '5551234'
NAME = '<script>window.injected=1</script> "JO" O\'DOE'
CALLER_ID = 'callerid DATE=0104 TIME=1000 NMBR=%s NAME=%s' % (NUMBER, NAME)

# The first call: the caller speaks for about a second and a half after the beep, then hangs up.
FIRST_CALL = '''expect AT+VCID=1
ring
wait 500
%s
ring
expect AT+VRX
voice %s
wait 1500
busy
expect ATH
expect AT+FCLASS=8
end
'''
# The next call from the same number: the service must go off hook and hang up before the second ring.
# Caller ID comes half a second after the first ring, as on a real line.
NEXT_CALL = '''timeout 5000
expect AT+VCID=1
ring
wait 500
%s
expect ATH
ring
wait 500
end
'''


def write_wav(path, seconds, level):
    with wave.open(path, 'wb') as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(8000)
        sample = level.to_bytes(2, 'little', signed=True) + (-level).to_bytes(2, 'little', signed=True)
        out.writeframes(sample * int(4000 * seconds))


def start_modem(args, folder, name, script):
    path = os.path.join(folder, name + '.script')
    with open(path, 'w') as out:
        out.write(script)
    log = os.path.join(folder, name + '.log')
    modem = Program([args.modemsim, '--type', 'is101', '--link', os.path.join(folder, 'modem'), '--script', path,
                     '--log', log], folder, name)
    modem.await_line('/dev/')
    return modem, log


def free_port():
    with socket.socket() as probe:
        probe.bind(('127.0.0.1', 0))
        return probe.getsockname()[1]


def calls_shown(browser):
    return browser.execute_script(
        "return [...document.querySelectorAll('#calls tbody tr')].map(r => [...r.cells].map(c => c.textContent))")


def main():
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    parser = argparse.ArgumentParser()
    parser.add_argument('--attendant', required=True)
    parser.add_argument('--modemsim', required=True)
    args = parser.parse_args()
    checks = Checks()
    with tempfile.TemporaryDirectory(prefix='velmora-web-service-') as folder:
        write_wav(os.path.join(folder, 'greeting.wav'), 0.3, 4000)
        write_wav(os.path.join(folder, 'voice.wav'), 3, 8000)
        config = os.path.join(folder, 'attendant.conf')
        with open(config, 'w') as out:
            out.write('[line home]\ndevice = %s/modem\ndriver = IS-101\nrings = 2\ngreeting = %s/greeting.wav\n'
                      'screen-prompt = %s/greeting.wav\nmessages = %s/messages\n'
                      '[log]\ndatabase = %s/calls.db\n[web]\nlisten = 127.0.0.1:%d\n' % ((folder,) * 5 + (free_port(),)))
        modem, first_log = start_modem(args, folder, 'first', FIRST_CALL % (CALLER_ID, os.path.join(folder, 'voice.wav')))
        service = Program([args.attendant, '--config', config], folder, 'service')
        browser = None
        try:
            base = service.await_line('the web page is at http://', 'err').split()[-1]
            browser, _ = start_browser()
            browser.get(base)
            wait_until(browser, lambda b: b.execute_script('return document.body.dataset.ready') == 'yes',
                       'the page to be ready')
            browser.execute_script('window.stayed = true')

            wait_until(browser, lambda b: any(r[2] == NUMBER and ':' in r[6] for r in calls_shown(b)) and
                       b.execute_script("return !!document.querySelector('#calls audio')"),
                       'the call with its message on the open page')
            modem.wait('after the first call', WAIT_SECONDS * 2)
            checks.check(browser.execute_script('return window.stayed') is True, 'the page was not reloaded')
            row = calls_shown(browser)[0]
            checks.check(row[3] == NAME, 'the caller name is shown as text: %r' % row[3])
            checks.check(browser.execute_script('return window.injected') is None, 'no script of the name ran')

            status, _, body = request(base + 'api/calls')
            call = json.loads(body)['calls'][0]
            played = browser.execute_async_script('''
                const done = arguments[0];
                const audio = document.querySelector('#calls audio');
                audio.muted = true;
                const fail = (why) => done({error: String(audio.error ? audio.error.code : why)});
                audio.addEventListener('error', fail);
                const go = () => audio.play().then(() => done({duration: audio.duration}), fail);
                if (audio.readyState >= 1) go(); else audio.addEventListener('loadedmetadata', go, {once: true});
            ''')
            checks.check('duration' in played and abs(played['duration'] - call['messageMs'] / 1000) < 0.05 and
                         call['messageMs'] > 1000,
                         'the message plays for its length (%d ms in the log): %s' % (call['messageMs'], played))

            block = wait_until(browser, lambda b: b.find_element(By.XPATH, "//tbody/tr[1]//button[text()='Block']"),
                               'the Block button')
            block.send_keys(Keys.ENTER)
            wait_until(browser, lambda b: b.find_elements(By.XPATH, "//tbody/tr[1]//button[text()='Allow']"),
                       'the caller to be blocked')

            modem, next_log = start_modem(args, folder, 'next', NEXT_CALL % CALLER_ID)
            modem.wait('after the next call', WAIT_SECONDS * 2)
            with open(next_log, errors='replace') as log:
                notes = [line for line in log if line.startswith('# script')]
            heard = [n for n in notes if 'heard ATH' in n]
            checks.check(heard and notes.index(heard[0]) < [i for i, n in enumerate(notes) if ': ring' in n][-1],
                         'the service hung up before the second ring: %s' % notes)
            wait_until(browser, lambda b: len(calls_shown(b)) == 2, 'the blocked call on the page')
            row = calls_shown(browser)[0]
            checks.check(row[2] == NUMBER and row[4] == 'blocked' and row[5] == 'hangup',
                         'the page shows the blocked call hung up on: %s' % row)
        except Exception:
            for name in sorted(os.listdir(folder)):
                if name.endswith(('.err', '.log')):
                    print('--- %s\n%s' % (name, open(os.path.join(folder, name), errors='replace').read()[-3000:]))
            raise
        finally:
            # With the page still open (its event stream holds a connection) the service must stop in time.
            started = time.monotonic()
            service.process.terminate()
            status = service.wait('after SIGTERM')
            took = time.monotonic() - started
            checks.check(status == 0 and took < 3, 'SIGTERM with the page open: exit %s in %.1f s' % (status, took))
            if browser:
                browser.quit()
            modem.stop()
    checks.finish()


if __name__ == '__main__':
    main()
