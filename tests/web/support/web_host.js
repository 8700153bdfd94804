// The host of the browser tests: web_test_host (a real host server with the fake native layer) on 127.0.0.1,
// started by the test and ended with it. Its lines are read as events; its commands answer prompts.

import {spawn} from 'node:child_process';
import {createInterface} from 'node:readline';

export class WebHost {
    static async start(args = []) {
        const program = process.env.TAVRO_WEB_TEST_HOST;
        if (!program) throw new Error('TAVRO_WEB_TEST_HOST names no program: run the tests through ctest');
        const host = new WebHost(spawn(program, args, {stdio: ['pipe', 'pipe', 'inherit'],
            env: {...process.env, QT_QPA_PLATFORM: 'offscreen'}}));
        const first = await host.nextLine((line) => line.startsWith('web ') || line.startsWith('error '), 10000);
        if (!first.startsWith('web ')) throw new Error(`the host did not start: ${first}`);
        host.port = Number(first.slice(4));
        host.origin = `https://127.0.0.1:${host.port}`;
        return host;
    }

    constructor(child) {
        this.child = child;
        this.lines = [];
        this.waiters = [];
        this.exited = new Promise((resolve) => child.on('exit', resolve));
        createInterface({input: child.stdout}).on('line', (line) => {
            this.lines.push(line);
            for (const w of [...this.waiters]) w();
        });
    }

    // The first line not yet taken that `match` accepts; taken. Throws after `timeoutMs`.
    nextLine(match, timeoutMs = 10000) {
        return new Promise((resolve, reject) => {
            const look = () => {
                const index = this.lines.findIndex(match);
                if (index < 0) return false;
                const [line] = this.lines.splice(index, 1);
                this.waiters = this.waiters.filter((w) => w !== look);
                clearTimeout(timer);
                resolve(line);
                return true;
            };
            const timer = setTimeout(() => {
                this.waiters = this.waiters.filter((w) => w !== look);
                reject(new Error(`no matching line from the host within ${timeoutMs} ms; it said: ${this.lines.join(' | ')}`));
            }, timeoutMs);
            if (!look()) this.waiters.push(look);
        });
    }

    // The next access prompt: {id, code, text}.
    async nextPrompt(timeoutMs = 10000) {
        const line = await this.nextLine((l) => l.startsWith('prompt '), timeoutMs);
        const [, id, code, ...text] = line.split(' ');
        return {id, code: code === '-' ? '' : code, text: text.join(' ')};
    }

    // Lines matching `match` that arrived so far and were not taken.
    pending(match) {
        return this.lines.filter(match);
    }

    send(command) {
        this.child.stdin.write(`${command}\n`);
    }

    async stop() {
        this.child.stdin.end();
        const timer = setTimeout(() => this.child.kill('SIGKILL'), 5000);
        await this.exited;
        clearTimeout(timer);
    }
}
