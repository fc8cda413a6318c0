update parametres
set nomclinica = 'Clínica Dental El Mirador', adreca_clinica = 'C/ Mallorca, 214',
    cp_clinica = '08008', poblacio_clinica = 'BARCELONA', provincia_clinica = 'BARCELONA',
    telefonos_clinica = '935 550 100', nif_clinica = 'B08123457', mail_clinica = 'info@elmirador.example'
where terminal = 1;

-- Profiles 2 and 3.
insert into s_usuaris_perfils (pefnom) values ('RECEPCIÓN');
insert into s_usuaris_perfils (pefnom) values ('DOCTORES');

-- Users 0 to 3. The password of them all is MUESTRA, in any case.
insert into s_usuaris (usrregistre, usrnom, usrgrup, pefregistre, usr_nom, usr_cognom1, usr_cognom2)
values (0, 'SUPERVISOR', 1, 1, 'ELENA', 'ROCA', 'VIDAL');
insert into s_usuaris (usrregistre, usrnom, pefregistre, usr_nom, usr_cognom1, usr_cognom2)
values (next value for c_usuaris, 'MARTA', 2, 'MARTA', 'SOLER', 'PONS');
insert into s_usuaris (usrregistre, usrnom, pefregistre, usr_nom, usr_cognom1, usr_cognom2)
values (next value for c_usuaris, 'JORGE', 2, 'JORGE', 'NAVARRO', 'GIL');
insert into s_usuaris (usrregistre, usrnom, pefregistre, prfregistre, usr_nom)
values (next value for c_usuaris, 'DOCTOR1', 3, 1, 'DOCTOR');

update s_usuaris
set usrclau = '$argon2id$v=19$m=19456,t=2,p=1$UlDYJfQ6jzhuaEUFxbz2/Q$L0wAz1l4zNxElR34p+szvUT833dVD71wxVgzOV6nDiA',
    usr_mail = lower(usrnom) || '@elmirador.example'
where usrregistre >= 0;
